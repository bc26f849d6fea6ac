/*
 * Solves small board cross-sections with TWFS and holds the currents against closed formulas, a
 * finer mesh, mirrored sections and newly made solvers. Helpers turn millimetres into an FS_Input
 * of alternating metal and dielectric layers; Solver then runs Calc and returns one current per
 * conductor, in the order given. A first trace carries 1 and the references carry the return as
 * negative numbers, so the sum is zero. The getters read what the last Calc left behind, so a test
 * has to solve on the same object before it asks for segments or pieces.
 */
#include "fieldsolver/FieldSolver.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>

using testing::DoubleNear;
using testing::Pointwise;

namespace
{

constexpr double kMillimeter = 1e-3;

// In millimetres, on the metal layer with that index.
FS_Conductor Strip(int metal, double start, double end, eFSSignal signal = FS_REFERENCE)
{
    // Layers count from 1 with a dielectric between metals, so metal 0 is layer 1 and metal 1 is
    // layer 3. A strip is placed by its centre: Strip(1, -2, 4) gets an offset of 1 mm and a width
    // of 6 mm, both in metres.
    return {2 * metal + 1, static_cast<float>((start + end) / 2 * kMillimeter),
            static_cast<float>((end - start) * kMillimeter), signal};
}

FS_Conductor Plane(int metal)
{
    return Strip(metal, -10, 10);
}

// Two micrometres wide, so next to the gaps used here it acts as the line current that ShareWithin
// assumes.
FS_Conductor NarrowTrace(int metal, double x = 0, eFSSignal signal = FS_FIRST_TRACE)
{
    return Strip(metal, x - 0.001, x + 0.001, signal);
}

// Thin metal layers with the given millimetres between them.
FS_Input Section(const std::vector<double>& gaps, std::vector<FS_Conductor> conductors)
{
    // The stack starts with a metal and each gap adds a dielectric and a metal, so two gaps make
    // five layers.
    FS_Input input{{{0, 1, FS_LAYER_METAL}}, std::move(conductors)};
    for (const double gap : gaps)
    {
        input.layers.push_back({static_cast<float>(gap * kMillimeter), 4, FS_LAYER_DIELECTRIC});
        input.layers.push_back({0, 1, FS_LAYER_METAL});
    }
    return input;
}

// One trace or a pair among strips as a crowded four-layer board has them.
FS_Input RandomSection(std::mt19937& random)
{
    // Spreads the values evenly on a logarithmic scale: a draw halfway between 0.08 and 0.5 gives
    // 0.2, not 0.29.
    const auto between = [&](double low, double high) { return low * std::pow(high / low, random() / 4294967296.0); };
    const int metal = static_cast<int>(random() % 4);
    const bool isPair = random() % 3 == 0;
    const double width = between(0.08, 0.5);
    // Distance from the centre to the outer edge. With width 0.2 and a draw of 0.1 it is 0.3, so
    // the pair covers -0.3 to -0.1 and 0.1 to 0.3.
    const double half = isPair ? width + between(0.05, 0.2) : width / 2;
    std::vector conductors = {Strip(metal, -half, width - half, FS_FIRST_TRACE)};
    if (isPair)
        conductors.push_back(Strip(metal, half - width, half, FS_SECOND_TRACE));
    for (int layer = 0; layer < 4; ++layer)
    {
        // The first start is below zero, so each layer without a trace gets at least one strip and
        // the current has a way back.
        for (double start = -between(5, 10); start < 8;)
        {
            const double end = start + between(0.2, 15);
            if (layer != metal || end < -half - 0.1 || start > half + 0.1)
                conductors.push_back(Strip(layer, start, end));
            start = end + between(0.2, 3);
        }
    }
    return Section({between(0.08, 0.4), between(0.1, 1.2), between(0.08, 0.4)}, conductors);
}

class Solver : public TWFS
{
public:
    explicit Solver(int accuracy = 0) { Initialize({accuracy, 0.1f, GetCacheState()}); }

    // The currents of the pieces in the last solution, which for a pair is the odd mode.
    std::vector<double> Solve(const FS_Input& input)
    {
        FS_Output output;
        EXPECT_EQ(Calc(input, output), FS_OK);
        const auto currents = GetCurrentByPieces(output.solutionCount - 1);
        EXPECT_NEAR(std::accumulate(currents.begin(), currents.end(), 0.0), 0, 1e-5);
        return {currents.begin(), currents.end()};
    }

    // Takes the current as even within a segment, whose position is its centre, and counts the
    // part that overlaps the range. A segment from 0 to 0.2 mm gives a quarter of its current to
    // the range from -0.05 to 0.05 mm.
    double GetCurrentBetween(int piece, double start, double end, int solution = 0) const
    {
        double sum = 0;
        for (const auto& [position, length, current] : GetCurrentByPieceSegments(piece, solution))
        {
            const double overlap = std::min(position + length / 2, end * kMillimeter) -
                                   std::max(position - length / 2, start * kMillimeter);
            sum += current * std::max(overlap, 0.0) / length;
        }
        return sum;
    }
};

// Share of the return current within x to either side of a line current at this height over an
// endless plane: 0.5 at x = height, about 0.795 at three times the height.
double ShareWithin(double x, double height)
{
    return 2 / std::numbers::pi * std::atan(x / height);
}

TEST(FieldSolver, SpreadsTheReturnCurrentOverOnePlaneAsTheClosedFormSays)
{
    Solver solver;
    for (const double height : {0.05, 0.1, 0.2, 0.37, 1.5})
    {
        // The plane is off centre, so a peak right under the trace cannot come from the plane's
        // own symmetry.
        solver.Solve(Section({height}, {NarrowTrace(0), Strip(1, -100, 150)}));
        for (const double x : {height, 3 * height})
            EXPECT_NEAR(-solver.GetCurrentBetween(1, -x, x), ShareWithin(x, height), 0.01) << height << " " << x;

        const auto segments = solver.GetCurrentByPieceSegments(1, 0);
        const auto density = [](const FS_Segment& segment) { return -segment.current / segment.length; };
        EXPECT_NEAR(std::ranges::max(segments, {}, density).position, 0, 1e-9);
    }
}

TEST(FieldSolver, SharesTheReturnCurrentBetweenTwoPlanesByTheirDistances)
{
    Solver solver;
    for (const auto& [above, below] : {std::pair{0.2, 0.2}, {0.1, 0.3}, {0.5, 0.2}, {0.1, 1.2}, {0.05, 0.06}})
    {
        const auto currents = solver.Solve(Section({above, below}, {NarrowTrace(1), Plane(0), Plane(2)}));
        // The nearer plane takes more: with 0.1 above and 0.3 below, the upper one carries 0.3 /
        // 0.4 = 0.75.
        EXPECT_NEAR(-currents[1], below / (above + below), 0.001) << above << " " << below;
    }
}

TEST(FieldSolver, GivesAPairItsEvenAndItsOddMode)
{
    Solver solver;
    solver.Solve(Section({0.2}, {NarrowTrace(0, -0.15), NarrowTrace(0, 0.15, FS_SECOND_TRACE), Plane(1)}));
    EXPECT_THAT(solver.GetCurrentByPieces(0), Pointwise(DoubleNear(1e-9), {1.0, 1.0, -2.0}));
    EXPECT_THAT(solver.GetCurrentByPieces(1), Pointwise(DoubleNear(1e-9), {1.0, -1.0, 0.0}));
    // The plane's total is zero in the odd mode, yet each half carries current. Left of the middle
    // flows 0.705 of the left trace's return less 0.295 of the right one's, which gives 0.41.
    EXPECT_NEAR(-solver.GetCurrentBetween(2, -10, 0, 1), ShareWithin(0.15, 0.2), 0.01);
}

TEST(FieldSolver, DescribesEachConductorAsOnePiece)
{
    Solver solver;
    solver.Solve(Section({0.2}, {Strip(1, -3, -1), NarrowTrace(0), Strip(1, -2, 4)}));
    ASSERT_EQ(solver.GetNumberOfPieces(), 3);
    EXPECT_EQ(solver.GetPieceInfo(1).signal, FS_FIRST_TRACE);
    const FS_Object piece = solver.GetPieceInfo(2);
    EXPECT_EQ(piece.signal, FS_REFERENCE);
    // Pieces count layers from 0, so the conductor's layer number 3 comes back as 2.
    EXPECT_EQ(piece.layer, 2);
    EXPECT_NEAR(piece.start, -2 * kMillimeter, 1e-9);
    EXPECT_NEAR(piece.end, 4 * kMillimeter, 1e-9);
}

TEST(FieldSolver, CopesWithStripsThatTouchOverlapOrAreVeryNarrow)
{
    const double inner = ShareWithin(0.2, 0.2);
    // Reference strips with their expected currents; the loop appends the trace and its 1. Where
    // references overlap, the one listed first takes the shared stretch, so the plane listed after
    // the strip from -0.2 to 0.2 keeps inner - 1 = -0.5. A reference of no width is accepted and
    // carries nothing.
    const std::vector<std::pair<std::vector<FS_Conductor>, std::vector<double>>> cases = {
        {{Strip(1, -10, 0), Strip(1, 0, 10)}, {-0.5, -0.5}},
        {{Plane(1), Plane(1)}, {-1, 0}},
        {{Strip(1, -0.2, 0.2), Plane(1)}, {-inner, inner - 1}},
        {{Strip(1, 3, 3 + 1e-9)}, {-1}},
        {{Strip(1, 3, 3), Plane(1)}, {0, -1}},
        {{Plane(0)}, {-1}}};
    Solver solver;
    for (auto [conductors, expected] : cases)
    {
        conductors.push_back(NarrowTrace(0));
        expected.push_back(1);
        EXPECT_THAT(solver.Solve(Section({0.2}, conductors)), Pointwise(DoubleNear(0.01), expected));
    }
    for (const FS_Conductor& partner : {NarrowTrace(0, 0, FS_SECOND_TRACE), Strip(0, -1, 2, FS_SECOND_TRACE)})
        EXPECT_THAT(solver.Solve(Section({0.2}, {NarrowTrace(0), partner, Plane(1)})),
                    Pointwise(DoubleNear(1e-5), {1.0, -1.0, 0.0}));
}

TEST(FieldSolver, RefusesUnusableInputAndKeepsNoPieces)
{
    const FS_Input good = Section({0.2}, {NarrowTrace(0), Plane(1)});
    // Each entry makes the good section unusable. Popping the last conductor takes its only
    // reference, layer 2 is the dielectric, and layer 4 lies past the three layers.
    const std::vector<void (*)(FS_Input&)> faults = {
        [](FS_Input& input) { input = {}; },
        [](FS_Input& input) { input.conductors.pop_back(); },
        [](FS_Input& input) { input.conductors[0].signal = FS_SECOND_TRACE; },
        [](FS_Input& input) { input.conductors[0].width = 0; },
        [](FS_Input& input) { input.conductors[1].width = -1; },
        [](FS_Input& input) { input.conductors[1].offset = NAN; },
        [](FS_Input& input) { input.conductors[1].layerNumber = 0; },
        [](FS_Input& input) { input.conductors[1].layerNumber = 2; },
        [](FS_Input& input) { input.conductors[1].layerNumber = 4; },
        [](FS_Input& input) { input.conductors.push_back(NarrowTrace(0, 1)); },
        [](FS_Input& input) { input.layers[1].thickness = INFINITY; }};
    FS_Output output;
    Solver solver;
    for (const auto& damage : faults)
    {
        // Leaves pieces behind, so that the count below shows that a refusal clears them.
        solver.Solve(good);
        FS_Input input = good;
        damage(input);
        EXPECT_EQ(solver.Calc(input, output), FS_BAD_INPUT) << &damage - faults.data();
        EXPECT_EQ(solver.GetNumberOfPieces(), 0);
    }
    EXPECT_EQ(TWFS().Calc(good, output), FS_NOT_INITIALIZED);
}

TEST(FieldSolver, AgreesWithAFinerMeshAndWithTheMirrorImage)
{
    std::mt19937 random(1);
    Solver solver;
    Solver finer(3);
    for (int i = 0; i < 40; ++i)
    {
        FS_Input input = RandomSection(random);
        const auto currents = solver.Solve(input);
        EXPECT_THAT(finer.Solve(input), Pointwise(DoubleNear(0.015), currents)) << i;
        // Shows that the higher accuracy really gave more segments. Both solvers must still hold
        // the same section here, so the mirroring comes afterwards.
        EXPECT_GT(finer.GetCurrentByPieceSegments(0, 0).size(), solver.GetCurrentByPieceSegments(0, 0).size());

        for (FS_Conductor& conductor : input.conductors)
            conductor.offset = -conductor.offset;
        EXPECT_THAT(solver.Solve(input), Pointwise(DoubleNear(1e-9), currents)) << i;
    }
}

TEST(FieldSolver, AnswersTheSameWhateverWasSolvedBefore)
{
    std::mt19937 random(2);
    // The same conductors with the gaps swapped: mixing up the two answers would turn a share of
    // 0.75 into 0.25.
    std::vector<FS_Input> inputs = {Section({0.1, 0.3}, {NarrowTrace(1), Plane(0), Plane(2)}),
                                    Section({0.3, 0.1}, {NarrowTrace(1), Plane(0), Plane(2)})};
    while (inputs.size() < 6)
        inputs.push_back(RandomSection(random));

    Solver solver;
    EXPECT_EQ(solver.Initialize({.cache = {.capacity = 3}}), FS_ALREADY_INITIALIZED);
    for (int i = 0; i < 40; ++i)
    {
        const FS_Input& input = inputs[random() % inputs.size()];
        EXPECT_EQ(solver.Solve(input), Solver().Solve(input));
    }
}

// Every bit of every answer, so that a solve on another thread or from another slot shows.
std::vector<double> AllOf(const TWFS& solver)
{
    std::vector<double> all;
    for (int solution = 0; solution < 2; ++solution)
    {
        for (int piece = 0; piece < solver.GetNumberOfPieces(); ++piece)
        {
            for (const auto& [position, length, current] : solver.GetCurrentByPieceSegments(piece, solution))
                all.insert(all.end(), {position, length, current});
        }
    }
    return all;
}

TEST(FieldSolver, AnswersTheSameWhenItSolvedAhead)
{
    std::mt19937 random(3);
    std::vector<FS_Input> inputs;
    while (inputs.size() < 40)
        inputs.push_back(RandomSection(random));
    // A repeated section, then one without a reference, which Calc refuses. The loop therefore
    // calls Calc itself, as Solve expects FS_OK.
    inputs.push_back(inputs[5]);
    inputs.push_back(Section({0.2}, {NarrowTrace(0)}));

    for (const std::size_t capacity : {1, 3, 1024})
    {
        Solver ahead;
        ahead.Initialize({.cache = {.capacity = capacity}});
        ahead.SolveAhead(inputs);
        // Asks in another order than the one solved ahead, so an answer tied to its place in the
        // batch would show.
        std::ranges::shuffle(inputs, random);
        FS_Output output;
        for (const FS_Input& input : inputs)
        {
            Solver fresh;
            EXPECT_EQ(ahead.Calc(input, output), fresh.Calc(input, output));
            EXPECT_EQ(AllOf(ahead), AllOf(fresh)) << capacity << " " << &input - inputs.data();
        }
    }
}

} // namespace
