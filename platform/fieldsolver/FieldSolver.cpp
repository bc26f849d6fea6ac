/*
 * Answers queries about cross sections from a cache in which an input's hash fixes its one place.
 * Calc looks there first, then among the results that SolveAhead left, and solves with the first
 * workspace only when both miss. A solve cuts the section into panels, finds their currents and
 * stores them by panel and summed by piece. The getters read through `last`, which Calc points at
 * a cache entry, so Initialize must come before Calc, and the getters after it.
 */
#include "fieldsolver/FieldSolver.h"

#include "fieldsolver/Mesh.h"
#include "fieldsolver/PanelSystem.h"
#include "fieldsolver/Strips.h"
#include "system/WorkerTeam.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace
{

constexpr std::size_t kDefaultCacheCapacity = 256;

// One solution of a cross section.
struct Distribution
{
    std::vector<double> pieceCurrents;
    std::vector<FS_Segment> segments;
};

// One piece's slice of the segments. Both solutions use the same panels, so one range serves both.
struct SegmentRange
{
    std::size_t first = 0;
    std::size_t count = 0;
};

struct SolvedSection
{
    FS_Input input;
    // 0 while nothing is solved here.
    int solutionCount = 0;
    // For each piece.
    std::vector<SegmentRange> ranges;
    std::array<Distribution, 2> solutions;
};

// Leaves out signals and layer details, so different inputs may share a hash and callers must
// still compare whole inputs. Offsets 0.0 and -0.0 compare equal but hash apart, which costs only
// a repeated solve.
std::uint64_t Hash(const FS_Input& input)
{
    std::uint64_t hash = input.layers.size();
    const auto mix = [&](std::uint32_t word) { hash = (std::rotl(hash, 23) ^ word) * 0x9E3779B97F4A7C15; };
    for (const FS_Conductor& conductor : input.conductors)
    {
        mix(conductor.layerNumber);
        mix(std::bit_cast<std::uint32_t>(conductor.offset));
        mix(std::bit_cast<std::uint32_t>(conductor.width));
    }
    return hash >> 32;
}

// Relies on the panels of one conductor being adjacent, since `first` is set once and `count` just
// grows. Panels of conductors 0, 0, 0, 2, 2 give {0, 3}, {0, 0} and {3, 2}; the empty range
// belongs to a piece without panels.
void StoreRanges(SolvedSection& solved, std::span<const fieldsolver::Panel> panels)
{
    solved.ranges.assign(solved.input.conductors.size(), {});
    for (std::size_t i = 0; i < panels.size(); ++i)
    {
        SegmentRange& range = solved.ranges[panels[i].conductor];
        if (range.count++ == 0)
            range.first = i;
    }
}

void StoreSolution(SolvedSection& solved, std::span<const fieldsolver::Panel> panels, std::span<const double> currents)
{
    Distribution& solution = solved.solutions.at(solved.solutionCount++);
    solution.pieceCurrents.assign(solved.input.conductors.size(), 0);
    solution.segments.resize(panels.size());
    for (std::size_t i = 0; i < panels.size(); ++i)
    {
        solution.segments[i] = {panels[i].GetCenter(), panels[i].GetWidth(), currents[i]};
        solution.pieceCurrents[panels[i].conductor] += currents[i];
    }
}

// What one thread needs to solve a cross section. Its parts keep their memory from one solve to the next.
struct Workspace
{
    eFSResult Solve(const FS_Input& input, int accuracy, SolvedSection& solved);

    fieldsolver::CrossSection section;
    fieldsolver::Mesh mesh;
    fieldsolver::PanelSystem system;
};

eFSResult Workspace::Solve(const FS_Input& input, int accuracy, SolvedSection& solved)
{
    if (!section.Build(input))
        return FS_BAD_INPUT;
    mesh.Build(section, accuracy);
    const int traceCount = static_cast<int>(section.GetTraces().size());
    if (!system.Solve(mesh.GetPanels(), traceCount, section.GetExtent()))
        return FS_NO_SOLUTION;

    // Nothing in `solved` changes before this point, so a failed solve leaves the older entry
    // usable. The 0 marks the place as unsolved while its input is replaced, and restarts the
    // index that StoreSolution counts up.
    solved.solutionCount = 0;
    solved.input = input;
    StoreRanges(solved, mesh.GetPanels());
    for (int solution = 0; solution < traceCount; ++solution)
        StoreSolution(solved, mesh.GetPanels(), system.GetCurrents(solution));
    return FS_OK;
}

// A solve takes some ten microseconds, so helpers are worth waking only for a few of them.
constexpr std::size_t kLeastSharedBatch = 8;

} // namespace

struct TWFS::State
{
    eFSResult Solve(const FS_Input& input, SolvedSection& solved)
    {
        return workspaces.front().Solve(input, accuracy, solved);
    }
    bool TakeAhead(const FS_Input& input, SolvedSection& solved);
    void SolveAhead(std::span<const FS_Input* const> inputs);

    int accuracy = 0;
    std::size_t cacheCapacity = kDefaultCacheCapacity;
    // Each input has one place here, which it takes from whatever was solved there before. Empty until Initialize.
    std::vector<SolvedSection> cache;
    // Stands in when there is no result, so `last` is never null and the getters find zero pieces.
    const SolvedSection none{};
    const SolvedSection* last = &none;

    // Solved before they were asked for, by their hashes; an input leaves when Calc takes it into the cache.
    std::vector<SolvedSection> ahead;
    std::unordered_multimap<std::uint64_t, std::size_t> aheadByHash;

    // One for each worker; the first serves Calc.
    std::vector<Workspace> workspaces = std::vector<Workspace>(1);
};

bool TWFS::State::TakeAhead(const FS_Input& input, SolvedSection& solved)
{
    const auto [first, end] = aheadByHash.equal_range(Hash(input));
    for (auto entry = first; entry != end; ++entry)
    {
        SolvedSection& candidate = ahead[entry->second];
        if (candidate.input == input)
        {
            // Swapping moves the vectors without copying them. The displaced entry ends up in
            // `ahead`, where nothing finds it once its index is erased.
            std::swap(candidate, solved);
            aheadByHash.erase(entry);
            return true;
        }
    }
    return false;
}

// The same solve on another thread gives the same bits, so it does not matter which worker takes which input.
void TWFS::State::SolveAhead(std::span<const FS_Input* const> inputs)
{
    WorkerTeam& team = GetWorkerTeam();
    const bool isShared = inputs.size() >= kLeastSharedBatch;
    // Both vectors get their size before any worker starts, because workers hold references into
    // them. They never shrink, so their buffers are reused by later batches.
    workspaces.resize(std::max<std::size_t>(workspaces.size(), isShared ? team.GetSize() : 1));
    ahead.resize(std::max(ahead.size(), inputs.size()));
    // An input whose solve throws keeps this value and so stays out of the index below.
    std::vector<eFSResult> results(inputs.size(), FS_NO_SOLUTION);
    const auto solve = [&](std::size_t i, int worker) {
        try
        {
            results[i] = workspaces[worker].Solve(*inputs[i], accuracy, ahead[i]);
        }
        catch (...)
        {
            // Calc meets the same failure again when the input is asked for.
        }
    };
    if (isShared)
        team.ForEach(inputs.size(), solve);
    else
    {
        for (std::size_t i = 0; i < inputs.size(); ++i)
            solve(i, 0);
    }

    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        if (results[i] == FS_OK)
            aheadByHash.emplace(Hash(*inputs[i]), i);
    }
}

TWFS::TWFS() : state(std::make_unique<State>()) {}

TWFS::~TWFS() = default;

void TWFS::SolveAhead(std::span<const FS_Input> inputs)
{
    if (state->cache.empty())
        return;
    std::vector<const FS_Input*> unsolved;
    std::unordered_multimap<std::uint64_t, const FS_Input*> seen;
    // Places in `ahead` are about to be overwritten, so the old indices must go, including those
    // of results not yet taken.
    state->aheadByHash.clear();
    for (const FS_Input& input : inputs)
    {
        const std::uint64_t hash = Hash(input);
        const SolvedSection& solved = state->cache[hash % state->cache.size()];
        // Drops repeats within the batch: A, B, A with neither cached leaves A and B to solve.
        const auto [first, end] = seen.equal_range(hash);
        if ((solved.solutionCount > 0 && solved.input == input) ||
            std::any_of(first, end, [&](const auto& entry) { return *entry.second == input; }))
            continue;
        seen.emplace(hash, &input);
        unsolved.push_back(&input);
    }
    state->SolveAhead(unsolved);
}

FS_CacheState TWFS::GetCacheState() const
{
    return {state->cacheCapacity};
}

eFSResult TWFS::Initialize(const FS_ControlData& control)
{
    const bool isFirst = state->cache.empty();
    state->accuracy = control.accuracy;
    // At least one place keeps the modulo in Calc from dividing by zero, and a cache that is not
    // empty is what marks the solver as initialized.
    state->cacheCapacity = std::max<std::size_t>(control.cache.capacity, 1);
    // Accuracy is not part of the key, so results solved under the old setting have to be dropped.
    // That also invalidates what `last` pointed at.
    state->cache.assign(state->cacheCapacity, {});
    state->aheadByHash.clear();
    state->last = &state->none;
    return isFirst ? FS_OK : FS_ALREADY_INITIALIZED;
}

eFSResult TWFS::Calc(const FS_Input& input, FS_Output& output)
{
    state->last = &state->none;
    output = {};
    if (state->cache.empty())
        return FS_NOT_INITIALIZED;

    // With 256 places, the hashes 5 and 261 both lead to place 5, and the later input displaces
    // the earlier.
    SolvedSection& solved = state->cache[Hash(input) % state->cache.size()];
    if ((solved.solutionCount == 0 || solved.input != input) && !state->TakeAhead(input, solved))
    {
        if (const eFSResult result = state->Solve(input, solved); result != FS_OK)
            return result;
    }
    state->last = &solved;
    output.solutionCount = solved.solutionCount;
    return FS_OK;
}

int TWFS::GetNumberOfPieces() const
{
    return static_cast<int>(state->last->ranges.size());
}

FS_Object TWFS::GetPieceInfo(int piece) const
{
    const FS_Conductor& conductor = state->last->input.conductors.at(piece);
    // The full width as given, even where other conductors took part of the copper: offset 2 and
    // width 4 span 0 to 4.
    const double half = conductor.width / 2.0;
    return {conductor.signal, conductor.layerNumber - 1, conductor.offset - half, conductor.offset + half};
}

std::span<const double> TWFS::GetCurrentByPieces(int solution) const
{
    // After a single trace, solution 1 is refused here, though its slot may still hold currents
    // from an earlier pair.
    if (solution < 0 || solution >= state->last->solutionCount)
        return {};
    return state->last->solutions[solution].pieceCurrents;
}

std::span<const FS_Segment> TWFS::GetCurrentByPieceSegments(int piece, int solution) const
{
    if (solution < 0 || solution >= state->last->solutionCount)
        return {};
    // An unknown piece throws, unlike an unknown solution, which gives an empty span.
    const SegmentRange range = state->last->ranges.at(piece);
    return std::span(state->last->solutions[solution].segments).subspan(range.first, range.count);
}
