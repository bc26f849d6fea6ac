/*
 * Splits a differential pair into uncoupled regions. For each queued start, one walk per branch
 * gathers the coupled trace ends and differential pins on the border, and the two borders are
 * matched into pairs. The matched ends and pins are then marked as handled, and the far ends of
 * the matched traces are queued as starts of further regions. The marks live as long as the sweep
 * and keep it from turning back.
 */
#include "verify/pairs/PairSweep.h"

#include "host/Units.h"
#include "verify/Route.h"

#include <algorithm>

namespace
{

// What one branch has on the border of a region.
struct BranchBorder
{
    std::vector<FlaggedTrace> traces;
    std::vector<ODB_DRCPin> pins;
};

// Stops at coupled traces, and at the pins of earlier regions.
class RegionWalk final : public BranchWalk
{
public:
    // The base class is constructed before `visited` exists. This works because its constructor
    // merely binds the reference and does not use the set.
    RegionWalk(const ODB_DRCNetGraph& graph, eDiffBranch branch, const TraceEndMarks& handledEnds,
               const Marks<ODB_DRCPin>& handledPins)
        : BranchWalk(graph, branch, visited), handledEnds(handledEnds), handledPins(handledPins)
    {}

    BranchBorder WalkBranch(const BranchSteps& start)
    {
        WalkFrom(start);
        // The coupled trace that the walk sets out from borders on the region too.
        for (const auto& [node, step] : start)
            if (step.trace && !handledEnds.Has(step.trace, step.end))
                border.traces.insert(border.traces.begin(), step);
        return border;
    }

private:
    bool MeetTrace(const FlaggedTrace& reached) override
    {
        // A trace too short to count as coupled is walked through like an uncoupled one. A coupled
        // trace stops the walk even if its end was handled before; it is then just not listed
        // again.
        if (!GetSweepPartner(reached.trace))
            return true;
        if (!handledEnds.Has(reached.trace, reached.end))
            border.traces.push_back(reached);
        return false;
    }

    // A through-hole pin is met once on each of its layers.
    bool MeetPin(const ODB_DRCPin& pin) override
    {
        if (handledPins.Has(pin))
            return false;
        if (pin.GetDiffPinPair() && std::ranges::find(border.pins, pin) == border.pins.end())
            border.pins.push_back(pin);
        return true;
    }

    const TraceEndMarks& handledEnds;
    const Marks<ODB_DRCPin>& handledPins;
    VisitedPorts visited;
    BranchBorder border;
};

// Those of the first list that have a partner in the second, each with it.
template <class Item, class ArePartners>
std::vector<std::array<Item, 2>> PairUp(const std::vector<Item>& first, std::vector<Item> second,
                                        ArePartners arePartners)
{
    // The second list is a copy, from which each partner is removed once used. So an item is
    // paired at most once, and items without a partner are dropped: a, b, c against c', a' gives
    // (a, a') and (c, c').
    std::vector<std::array<Item, 2>> pairs;
    for (const Item& item : first)
    {
        const auto partner = std::ranges::find_if(second, std::bind_front(arePartners, item));
        if (partner == second.end())
            continue;
        pairs.push_back({item, *partner});
        second.erase(partner);
    }
    return pairs;
}

std::vector<TracePair> PairDiffTraces(const BranchBorder& first, const BranchBorder& second)
{
    return PairUp(first.traces, second.traces, [](const FlaggedTrace& a, const FlaggedTrace& b) {
        return a.trace.GetDifferentialTrace().GetTrace() == b.trace;
    });
}

std::vector<PinPair> PairDiffPins(const BranchBorder& first, const BranchBorder& second)
{
    return PairUp(first.pins, second.pins, [](const ODB_DRCPin& a, const ODB_DRCPin& b) {
        // Both walks may meet the same pin, which must not be paired with itself.
        return a != b && a.GetDiffPinPair() == b.GetDiffPinPair();
    });
}

} // namespace

ODB_DRCTrace GetSweepPartner(const ODB_DRCTrace& trace)
{
    const ODB_DRCCoupledTrace link = trace.GetDifferentialTrace();
    // The longer of the two lengths decides. Traces of 0.15 and 0.25 mm that lie 0.2 mm apart are
    // partners, if the resolution is below 0.05 mm; with 0.15 mm each they are not.
    const double length = std::max(GetTraceLength(trace), GetTraceLength(link.GetTrace()));
    return length > ToMeters(std::abs(link.GetDistance()) + kLengthResolution) ? link.GetTrace() : ODB_DRCTrace();
}

PairSweep::PairSweep(const ODB_DRCNetGraph& graph, const std::vector<PinPair>& pinPairs) : graph(graph)
{
    for (const auto& [positive, negative] : pinPairs)
        queue.push_back({StepsAtPin(graph, positive), StepsAtPin(graph, negative)});
}

std::optional<UncoupledRegion> PairSweep::NextRegion()
{
    // An empty optional means that the queue has run out. A region may itself be empty: if two pin
    // pairs border on the same region, the first walk can list both, and the start queued for the
    // second then finds nothing new.
    if (queue.empty())
        return std::nullopt;
    // Each walk has its own visited ports. Marks are set after both walks, so the two branches see
    // the same state.
    const BranchBorder first =
        RegionWalk(graph, BRANCH_POSITIVE, handledEnds, handledPins).WalkBranch(queue.front()[0]);
    const BranchBorder second =
        RegionWalk(graph, BRANCH_NEGATIVE, handledEnds, handledPins).WalkBranch(queue.front()[1]);
    queue.pop_front();

    const UncoupledRegion region{PairDiffTraces(first, second), PairDiffPins(first, second)};
    QueueContinuations(region);
    return region;
}

// The next regions lie beyond the far ends of the coupled traces.
void PairSweep::QueueContinuations(const UncoupledRegion& region)
{
    // Marks the end just reached and gives the other end as the next start, or nothing if that one
    // is handled. A trace met at its start is thus continued from its finish; the next region
    // lists the finish, finds the start handled and does not go back.
    const auto continueBeyond = [this](const FlaggedTrace& reached) {
        handledEnds.Put(reached.trace, reached.end);
        const FlaggedTrace farEnd{reached.trace, Opposite(reached.end)};
        return handledEnds.Has(farEnd.trace, farEnd.end) ? BranchSteps() : BranchSteps{{{}, farEnd}};
    };
    for (const TracePair& pair : region.traces)
    {
        const DiffBranchPair next{continueBeyond(pair[0]), continueBeyond(pair[1])};
        // Both branches must be able to go on, since a region needs a walk on each.
        if (!next[0].empty() && !next[1].empty())
            queue.push_back(next);
    }
    for (const PinPair& pair : region.pins)
        for (const ODB_DRCPin& pin : pair)
            handledPins.Put(pin);
}
