#include "verify/crossarea/Crossings.h"

#include "host/Units.h"
#include "verify/Route.h"
#include "verify/geometry/StraightWay.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

using Chain = std::vector<RunLink>;
using std::placeholders::_1;
using std::placeholders::_2;

// In database units: a cutout's two ends lie on its rim, and are moved this far onto the copper.
constexpr int kRimMargin = 10;
// A trace keeps its reference while some of its width is over the copper, so at a bend or a slanted rim an end lies
// inside the cutout. The rim is looked for this far behind it.
constexpr int kRimReach = ToUnits(0.002);

// From the far end of the step's trace to the step.
SYS_Point Heading(const CrossAreaStep& step)
{
    return step.trace.GetEnd(step.direction) - step.trace.GetEnd(Opposite(step.direction));
}

// The cosine of the turn from the trace that arrives at a step into the run entered there; a trace of no length
// ranks below every turn.
double Straightness(const CrossAreaStep& arrival, const CrossAreaStep& entry)
{
    const SYS_Point in = Heading(arrival);
    const SYS_Point out = Heading(entry);
    const double lengths = std::hypot(in.x, in.y) * std::hypot(out.x, out.y);
    return lengths > 0 ? -static_cast<double>(in.ScalarProduct(out)) / lengths : -2;
}

// Where the route branches, the walk goes on along the branch that turns least: the order in which the board lists
// its paths must not choose the way over a cutout. Branches that turn alike go in the order of the runs.
std::optional<RunLink> FindNextLink(const Runs& runs, RunLink start, const Chain& chain, const CrossAreaStep& step)
{
    constexpr double kSameTurn = 1e-6;
    std::optional<RunLink> next;
    double nextStraightness = 0;
    for (std::size_t index = 0; index < runs.size(); ++index)
    {
        if (index == start.run || runs[index].consumed)
            continue;
        const std::optional<eEnd> end = FindJoinedEnd(runs[index], step);
        if (!end || std::ranges::find(chain, index, &RunLink::run) != chain.end())
            continue;
        const double straightness = Straightness(step, runs[index].Step(*end));
        if (!next || straightness > nextStraightness + kSameTurn)
        {
            next = RunLink{index, *end};
            nextStraightness = straightness;
        }
    }
    return next;
}

// The runs that follow one another beyond the start, each once, up to the one that passes the limit.
Chain WalkChain(const Runs& runs, RunLink start, double limit)
{
    Chain chain;
    CrossAreaStep step = runs[start.run].Step(start.end);
    for (double walked = 0; walked <= limit;)
    {
        const std::optional<RunLink> link = FindNextLink(runs, start, chain, step);
        if (!link)
            break;
        chain.push_back(*link);
        step = runs[link->run].Step(Opposite(link->end));
        walked += runs[link->run].length;
    }
    return chain;
}

// A way from one run to another over nothing but farther planes, or none.
struct Bridge
{
    Chain over;
    RunLink farSide;
};

template <class IsFarSide>
std::optional<Bridge> FindBridge(const Runs& runs, RunLink start, double limit, eSide side, IsFarSide isFarSide)
{
    Chain over;
    for (const RunLink link : WalkChain(runs, start, limit))
    {
        const AreaCrossingCandidate& run = runs[link.run];
        if (!over.empty() && isFarSide(run))
            return Bridge{over, link};
        if (run.referenceIndex >= 0 && !IsFartherPlane(run.referenceIndex, runs[start.run].referenceIndex, side))
            break;
        over.push_back(link);
    }
    return std::nullopt;
}

std::optional<AreaCutoutCrossing> MergeCutout(Runs& runs, RunLink start, double voidSize, eSide side)
{
    AreaCrossingCandidate& left = runs[start.run];
    const std::optional<Bridge> bridge = FindBridge(
        runs, start, voidSize, side, [&](const AreaCrossingCandidate& run) { return run.area == left.area; });
    if (!bridge)
        return std::nullopt;

    AreaCrossingCandidate& reached = runs[bridge->farSide.run];
    const AreaCutoutCrossing cutout{left.Step(start.end), reached.Step(bridge->farSide.end),
                                    left.layer.GetStackupIndex(), left.area};
    AreaCrossingCandidate healed{.from = left.Step(Opposite(start.end)),
                                 .to = reached.Step(Opposite(bridge->farSide.end)),
                                 .layer = left.layer,
                                 .area = left.area,
                                 .referenceIndex = left.referenceIndex,
                                 .length = left.length + reached.length};
    for (const RunLink link : bridge->over)
    {
        healed.length += runs[link.run].length;
        runs[link.run].consumed = true;
    }
    left.consumed = reached.consumed = true;
    runs.push_back(healed);
    return cutout;
}

// The point `distance` beyond `end`, on the line from `other`.
SYS_Point Beyond(SYS_Point end, SYS_Point other, double distance)
{
    const SYS_Point span = end - other;
    const double scale = distance / Distance(end, other);
    return end + SYS_Point{RoundToInt(span.x * scale), RoundToInt(span.y * scale)};
}

// Moves one end of a cutout away from the other and onto the copper, if there is any within reach.
SYS_Point MoveOntoCopper(SYS_Point end, SYS_Point other, const DB_GeomGroup& copper)
{
    const SYS_Point offRim = Beyond(end, other, kRimMargin);
    if (CAreaProcessorEx::IsPointInsideGroup(offRim, copper))
        return offRim;
    const std::vector<CrossRef> rims = GetIntersections(offRim, Beyond(end, other, kRimMargin + kRimReach), copper);
    return rims.empty() ? offRim : Beyond(end, other, rims.front().segmentPos * kRimReach + 2 * kRimMargin);
}

bool IsCutoutObstructed(const AreaCutoutCrossing& cutout, double obstacleSize)
{
    const SYS_Point exit = GetStepPosition(cutout.from, SKIP_PINS_AND_VIAS);
    const SYS_Point entry = GetStepPosition(cutout.to, SKIP_PINS_AND_VIAS);
    if (exit == entry)
        return false;
    const DB_GeomGroup& copper = cutout.area.GetGeometry();
    return !IsStraightPathInArea(cutout.area, MoveOntoCopper(exit, entry, copper), MoveOntoCopper(entry, exit, copper),
                                 ToUnits(obstacleSize));
}

std::optional<AreaGapCrossing> MatchGap(Runs& runs, RunLink start, double gapWidth, double referenceLength, eSide side)
{
    AreaCrossingCandidate& left = runs[start.run];
    const std::optional<Bridge> bridge = FindBridge(runs, start, gapWidth, side, [&](const AreaCrossingCandidate& run) {
        return run.area && run.area != left.area && run.length > referenceLength;
    });
    if (!bridge)
        return std::nullopt;

    AreaCrossingCandidate& reached = runs[bridge->farSide.run];
    left.Use(start.end);
    reached.Use(bridge->farSide.end);
    for (const RunLink link : bridge->over)
        runs[link.run].consumed = true;
    return AreaGapCrossing{left.Step(start.end), reached.Step(bridge->farSide.end), left.layer.GetStackupIndex(),
                           left.area, reached.area};
}

bool HaveDifferentReferences(const AreaCrossingCandidate& a, const AreaCrossingCandidate& b)
{
    return a.referenceIndex != b.referenceIndex || (a.area && b.area && a.area != b.area);
}

// The end of the run that is free and meets the step, its start if both do.
std::optional<eEnd> FindFreeJoinedEnd(const AreaCrossingCandidate& run, const CrossAreaStep& step)
{
    for (const eEnd end : kBothEnds)
        if (!run.IsUsed(end) && AreStepsJoined(run.Step(end), step))
            return end;
    return std::nullopt;
}

// Each run that meets this one's end with other references is a crossing of its own: at a branch point one branch may
// leave the plane for a farther one and another for none. A run that meets it with both ends, as a loop does, keeps
// the other end for a crossing there.
std::vector<AreaOutlineCrossing> MatchOutlines(Runs& runs, RunLink place)
{
    AreaCrossingCandidate& run = runs[place.run];
    const CrossAreaStep step = run.Step(place.end);
    std::vector<AreaOutlineCrossing> outlines;
    for (AreaCrossingCandidate& other : runs)
    {
        if (other.consumed || !HaveDifferentReferences(run, other))
            continue;
        if (const std::optional<eEnd> end = FindFreeJoinedEnd(other, step))
        {
            outlines.push_back({step, {run.area, other.area}, {run.referenceIndex, other.referenceIndex}});
            run.Use(place.end);
            other.Use(*end);
        }
    }
    return outlines;
}

bool AreSameOutline(const AreaOutlineCrossing& a, const AreaOutlineCrossing& b)
{
    return GetStepPosition(a.step) == GetStepPosition(b.step) && std::ranges::equal(a.areas, b.areas) &&
           std::ranges::equal(a.referenceIndexes, b.referenceIndexes);
}

// Two searches can claim one stretch of the route, and the run that has its turn first wins it. The runs are in the
// order in which the route was drawn, so the run over the nearer plane goes first, and of two over one plane the
// longer.
bool GoesFirst(const AreaCrossingCandidate& a, const AreaCrossingCandidate& b, eSide side)
{
    if (a.referenceIndex != b.referenceIndex)
        return b.referenceIndex < 0 ||
               (a.referenceIndex >= 0 && IsFartherPlane(b.referenceIndex, a.referenceIndex, side));
    return a.length > b.length;
}

bool InListOrder(const AreaCrossingCandidate&, const AreaCrossingCandidate&)
{
    return false;
}

template <class Crossing>
void Append(std::vector<Crossing>& crossings, const std::optional<Crossing>& crossing)
{
    if (crossing)
        crossings.push_back(*crossing);
}

template <class Crossing>
void Append(std::vector<Crossing>& crossings, const std::vector<Crossing>& more)
{
    crossings.insert(crossings.end(), more.begin(), more.end());
}

// Tries every free end of every run, those that `match` appends on the way included, a run's turn coming before
// that of every other run it `goesFirst` of, and else in list order. A run merged away at its first end still tries
// its second: the healed run ends there, and keeps that end open to whatever else meets the route at it.
template <class Crossing, class Match, class GoesFirst>
std::vector<Crossing> SearchRunEnds(Runs& runs, Match match, GoesFirst goesFirst)
{
    std::vector<Crossing> crossings;
    std::vector<bool> hadTurn;
    for (;;)
    {
        hadTurn.resize(runs.size());
        std::optional<std::size_t> next;
        for (std::size_t index = 0; index < runs.size(); ++index)
            if (!hadTurn[index] && !runs[index].consumed && (!next || goesFirst(runs[index], runs[*next])))
                next = index;
        if (!next)
            return crossings;
        hadTurn[*next] = true;
        for (const eEnd end : kBothEnds)
            if (!runs[*next].IsUsed(end))
                Append(crossings, match(RunLink{*next, end}));
    }
}

} // namespace

std::vector<AreaCutoutCrossing> FindCutouts(Runs& runs, double voidSize, double obstacleSize, eSide side)
{
    std::vector<AreaCutoutCrossing> cutouts = SearchRunEnds<AreaCutoutCrossing>(
        runs,
        [&](RunLink start) { return runs[start.run].area ? MergeCutout(runs, start, voidSize, side) : std::nullopt; },
        std::bind(GoesFirst, _1, _2, side));
    RemoveConsumed(runs);
    std::erase_if(cutouts, [&](const AreaCutoutCrossing& cutout) { return !IsCutoutObstructed(cutout, obstacleSize); });
    return cutouts;
}

std::vector<AreaGapCrossing> FindGaps(Runs& runs, double gapWidth, double referenceLength, eSide side)
{
    return SearchRunEnds<AreaGapCrossing>(
        runs,
        [&](RunLink start) {
            return runs[start.run].area ? MatchGap(runs, start, gapWidth, referenceLength, side) : std::nullopt;
        },
        std::bind(GoesFirst, _1, _2, side));
}

std::vector<AreaOutlineCrossing> FindOutlines(Runs& runs)
{
    const std::vector<AreaOutlineCrossing> all = SearchRunEnds<AreaOutlineCrossing>(
        runs, [&](RunLink place) { return MatchOutlines(runs, place); }, InListOrder);
    // Where several runs meet, two of them may leave one the same way: that is one finding.
    std::vector<AreaOutlineCrossing> outlines;
    for (const AreaOutlineCrossing& outline : all)
        if (std::ranges::none_of(outlines, std::bind_front(AreSameOutline, outline)))
            outlines.push_back(outline);
    return outlines;
}
