/*
 * Finds the two kinds of return-path fault in a net. One analysis goes through the traces and
 * compares the planes under ends that meet; the other starts at signal pins and compares the
 * planes under the nearest traces with the high and low supply pins. Both take their trace ends
 * from the trace search and ask the bypass object whether pieces of copper are tied.
 */
#include "verify/reference/ReturnPathFaults.h"

#include "verify/Route.h"

#include <algorithm>

namespace
{

// One bit for each end, distinct also from the 0x100 that the trace search uses for its own marks
// meanwhile.
constexpr int kStartChecked = 0x40;
constexpr int kFinishChecked = 0x80;

// Each plane under either end must be tied to one under the other, and neither end may be without any.
bool AreTraceEndsBypassed(const TraceStep& a, const TraceStep& b, const CReferenceBypass& bypass)
{
    const PlanePoints from = GetReferencePlanes(a.trace, a.end);
    const PlanePoints to = GetReferencePlanes(b.trace, b.end);
    return !from.empty() && bypass.GetMutualBypassLevel(from, to) == MUTUAL_TIED;
}

// The trace ends that meet at one place of the route, each against each.
void CheckJunction(const std::vector<TraceStep>& ends, const CReferenceBypass& bypass,
                   std::vector<TraceEndPair>& faults)
{
    // Starting b after a takes each pair once: ends 1, 2 and 3 give 1-2, 1-3 and 2-3.
    for (auto a = ends.begin(); a != ends.end(); ++a)
    {
        for (auto b = a + 1; b != ends.end(); ++b)
        {
            if (!AreTraceEndsBypassed(*a, *b, bypass))
                faults.push_back({a->trace, b->trace, a->end, b->end});
        }
    }
}

std::vector<eEnd> GetUncheckedEnds(const ODB_DRCTrace& trace, const TraceEndMarks& checked)
{
    std::vector<eEnd> ends;
    for (const eEnd end : kBothEnds)
    {
        if (!checked.Has(trace, end))
            ends.push_back(end);
    }
    return ends;
}

// The pin alone must be tied to all the planes; two pins that serve one plane each do not make up
// for one another.
bool IsRefPinBypassed(const ODB_DRCPin& refPin, const PlanePoints& planes, const CReferenceBypass& bypass)
{
    const PlanePoints pinLayers = GetPinLayers(refPin);
    return std::ranges::all_of(planes,
                               [&](const LayerNetEntry& plane) { return bypass.IsBypassedToAny(plane, pinLayers); });
}

} // namespace

std::vector<TraceEndPair> CheckReferenceDecoupling(const ODB_DRCNet& net, const TraceSearch& search,
                                                   const CReferenceBypass& bypass)
{
    std::vector<TraceEndPair> faults;
    TraceEndMarks checked(kStartChecked, kFinishChecked);
    for (const ODB_DRCTrace& trace : TracesOf(net))
    {
        // A trace without references is no starting point, but it can still be compared as the
        // neighbour of another.
        if (search.IsOnAntiPad(trace) || ReferencesOf(trace).IsEmpty())
            continue;
        for (const eEnd direction : GetUncheckedEnds(trace, checked))
        {
            std::vector<TraceStep> ends = search.FindNextReferencedTraces(trace, direction);
            if (ends.empty())
                continue;
            // The starting end joins those found, so it is compared with them as they are with one
            // another.
            ends.insert(ends.begin(), {trace, direction});
            CheckJunction(ends, bypass, faults);
            // Otherwise the same junction would be compared again from each of its other traces,
            // and its faults listed again.
            for (const TraceStep& step : ends)
                checked.Put(step.trace, step.end);
        }
    }
    return faults;
}

std::vector<TracePowerRef> CheckPowerPinBypass(std::span<const ODB_DRCPinPowerReference> powerRefs,
                                               const TraceSearch& search, const CReferenceBypass& bypass)
{
    std::vector<TracePowerRef> faults;
    for (const ODB_DRCPinPowerReference& powerRef : powerRefs)
    {
        for (const TraceStep& step : search.FindPinReferencedTraces(powerRef.GetSignalPin()))
        {
            const PlanePoints planes = GetReferencePlanes(step.trace, step.end);
            const auto isBypassed = [&](const ODB_DRCPin& pin) { return IsRefPinBypassed(pin, planes, bypass); };
            // One bypassed pin in each group is enough. A group without pins is a fault too, since
            // none_of holds for an empty range.
            if (std::ranges::none_of(HighPinsOf(powerRef), isBypassed) ||
                std::ranges::none_of(LowPinsOf(powerRef), isBypassed))
                faults.push_back({step.trace, step.end, powerRef});
        }
    }
    return faults;
}
