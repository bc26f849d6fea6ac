#include "fieldsolver/FieldSolver.h"

#include <benchmark/benchmark.h>

namespace
{

// A trace between two planes, each 20 mm wide and cut into strips.
FS_Input Stripline(int stripsPerPlane)
{
    constexpr FS_Layer kMetal = {35e-6f, 1, FS_LAYER_METAL};
    FS_Input input = {
        {kMetal, {0.2e-3f, 4.3f, FS_LAYER_DIELECTRIC}, kMetal, {0.3e-3f, 4.3f, FS_LAYER_DIELECTRIC}, kMetal},
        {{3, 0, 0.15e-3f, FS_FIRST_TRACE}}};
    const float pitch = 20e-3f / static_cast<float>(stripsPerPlane);
    for (const int layerNumber : {1, 5})
    {
        for (int i = 0; i < stripsPerPlane; ++i)
            input.conductors.push_back({layerNumber, (static_cast<float>(i) + 0.5f) * pitch - 10e-3f, pitch - 0.3e-3f});
    }
    return input;
}

// The trace is a little wider each time, so that no answer comes from the cache.
void SolveStripline(benchmark::State& state)
{
    TWFS solver;
    solver.Initialize({.cache = {.capacity = 1}});
    FS_Input input = Stripline(static_cast<int>(state.range(0)));
    FS_Output output;
    for ([[maybe_unused]] auto _ : state)
    {
        input.conductors[0].width += 1e-10f;
        if (solver.Calc(input, output) != FS_OK)
            state.SkipWithError("no solution");
    }
    for (int piece = 0; piece < solver.GetNumberOfPieces(); ++piece)
        state.counters["panels"] += static_cast<double>(solver.GetCurrentByPieceSegments(piece, 0).size());
}

} // namespace

BENCHMARK(SolveStripline)->ArgName("stripsPerPlane")->Arg(1)->Arg(5)->Arg(11)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
