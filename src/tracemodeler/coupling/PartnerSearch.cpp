/*
 * Finds, for each segment, the stretches of its differential twin that run beside it. It first
 * completes the segments of the neighbours' pairs, then groups the traces of e-nets that have a
 * twin, and tests the twin's traces on the layers that no shield cuts off. Overlapping finds are
 * trimmed in favour of the nearer one before they become rows of `diffPartners`. It must run after
 * the search for couplings, which lists the neighbours' e-nets.
 */
#include "tracemodeler/coupling/PartnerSearch.h"

#include "host/Units.h"
#include "tracemodeler/context/Cursors.h"
#include "tracemodeler/coupling/Criteria.h"
#include "tracemodeler/geometry/Bands.h"

#include <algorithm>
#include <iterator>

namespace
{

// A lower bound on the reach: partners are looked for this far out even when the coupling distance
// is smaller.
constexpr double kMinPartnerDistanceInMeters = 100 * kMetersPerMil;

// False, with the range emptied, when next to nothing is left of it.
bool KeepsLength(cTMRange& range)
{
    // Emptying a sliver, rather than just ignoring it, keeps it from being trimmed again in later
    // passes.
    if (range.Length() < kGeometryTolerance)
        range.end = range.start;
    return range.end > range.start;
}

// True when the two records overlapped.
bool ResolveOverlap(std::vector<cTMPartnerRecord>& records, std::size_t i, std::size_t j)
{
    if (records[i].layer != records[j].layer || !KeepsLength(records[j].range))
        return false;
    const cTMRange overlap{std::max(records[i].range.start, records[j].range.start),
                           std::min(records[i].range.end, records[j].range.end)};
    if (overlap.Length() <= 0)
        return false;

    // The record further from the segment gives way, on whichever side it lies; at equal distance
    // it is the later one.
    cTMPartnerRecord& victim = records[std::abs(records[i].offset) > std::abs(records[j].offset) ? i : j];
    cTMPartnerRecord back = victim;
    back.range.start = overlap.end;
    // A victim of 0.2 to 0.9 with an overlap of 0.4 to 0.6 keeps 0.2 to 0.4, and a new record
    // takes 0.6 to 0.9. When the overlap begins at the victim's start, just the rest behind it
    // remains, and that may be empty.
    if (overlap.start <= victim.range.start)
        victim = back;
    else
    {
        // Must precede the push_back, which can move the records and leave `victim` dangling.
        victim.range.end = overlap.start;
        if (back.range.Length() > 0)
            records.push_back(back);
    }
    return true;
}

// Only the twin's traces matter, so they are looked through directly and not picked from all that lie near.
class PartnerSearch
{
public:
    explicit PartnerSearch(cTMContext& context)
        : context(context),
          distance(std::max(context.provider->MetersToDBUnits(kMinPartnerDistanceInMeters), context.couplingDistance)),
          tracesOfENet(context.eNets.size())
    {
        for (cTMENetRef eNet(context); eNet.Next();)
        {
            if (eNet.HasTwin())
                LoadTraces(eNet.GetIndex());
        }
    }

    void SearchDiffPartners(int segment)
    {
        const cTMENetRef twin = cTMSegmentRef(context, segment).GetENet().GetTwin();
        if (!twin || !IsLongEnoughToCouple(context, segment))
            return;

        records.clear();
        const DB_Box box = SegmentBox(context.segments[segment].points, distance);
        // Goes by the stackup's limits, not by `verticalLayers`. With areas modelled, nothing
        // shields a neighbour's segment, so its search covers all layers.
        const int lastLayer = LastOpenLayer(segment, 1, context.lastLayer);
        for (int layer = LastOpenLayer(segment, -1, context.firstLayer); layer <= lastLayer; ++layer)
        {
            for (const Trace& trace : tracesOfENet[twin.GetIndex()])
            {
                if (trace.layer == layer && trace.Meets(box))
                    AddRecords(segment, trace);
            }
        }
        if (records.size() > 1)
            ResolvePartnerOverlaps(records);
        for (const cTMPartnerRecord& record : records)
        {
            // Trimming empties records but does not erase them, so they are dropped here.
            if (record.range.Length() > 0)
                context.diffPartners.push_back({record.segment, record.range});
        }
    }

private:
    struct Trace
    {
        int layer = 0;
        std::vector<int> segments;
        std::vector<DB_Box> boxes;

        bool Meets(const DB_Box& box) const
        {
            return std::any_of(boxes.begin(), boxes.end(), [&](const DB_Box& own) { return own.Meets(box); });
        }
    };

    void LoadTraces(int eNet)
    {
        std::vector<Trace>& traces = tracesOfENet[eNet];
        ODB_DRCPath current;
        for (const cTMSegmentData& segment : context.ReadSegments(eNet))
        {
            // ReadSegments gives the segments of a trace one after another, so a change of handle
            // starts a new group. Each group has a single layer, as the layer is read once per
            // trace.
            if (segment.trace != current)
                traces.push_back({segment.layer});
            current = segment.trace;
            // Expects the segment to be in the table already; this is why LoadNeighbourPairs comes
            // before the constructor.
            traces.back().segments.push_back(context.FindSegment(segment.trace, segment.layer, segment.points));
            traces.back().boxes.push_back(BoxAround(std::array{segment.points.start, segment.points.end}));
        }
    }

    // The furthest layer, going by `step` towards `limit`, that no shielding layer hides or is.
    int LastOpenLayer(int segment, int step, int limit) const
    {
        int layer = context.segments[segment].layer;
        // The product is positive while layers remain in either direction: from layer 3 down to
        // limit 1 it is (1 - 3) * -1 = 2, and 0 on arrival. The shielding layer itself is left
        // out, unlike in the search for couplings.
        while ((limit - layer) * step > 0 && !IsShieldingLayer(context, segment, layer + step))
            layer += step;
        return layer;
    }

    void AddRecords(int segment, const Trace& trace)
    {
        const cTMSegmentData& own = context.segments[segment];
        for (const int index : trace.segments)
        {
            const cTMSegmentRef partner(context, index);
            if (!IsCouplingCandidate(context, partner.GetPoints(), trace.layer, segment, distance))
                continue;
            const auto offsetAt = [&](double t) {
                return DistanceToLine(partner.PointAt(t), own.points.start, own.points.end);
            };
            if (const std::optional<cTMRange> range = FindFacingRange(own, partner.GetPoints(), partner.GetWidth()))
                records.push_back({index, *range, (offsetAt(range->start) + offsetAt(range->end)) / 2, trace.layer});
        }
    }

    cTMContext& context;
    int distance;
    std::vector<std::vector<Trace>> tracesOfENet;
    std::vector<cTMPartnerRecord> records;
};

void LoadNeighbourPairs(cTMContext& context)
{
    for (cTMENetRef eNet(context); eNet.Next();)
    {
        if (eNet.IsOwn() || !eNet.HasTwin())
            continue;
        // The search for couplings added just the segments that face an own one. A pair needs all
        // segments of both halves, and FindOrAddSegment skips those already there.
        for (const cTMSegmentData& segment : context.ReadSegments(eNet.GetIndex()))
            context.FindOrAddSegment(segment);
    }
}

} // namespace

void ResolvePartnerOverlaps(std::vector<cTMPartnerRecord>& records)
{
    for (bool changed = true; changed;)
    {
        changed = false;
        // Fixed for the pass: records split off meanwhile wait for the next one, which follows
        // because a split reports a change.
        const std::size_t count = records.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!KeepsLength(records[i].range))
                continue;
            for (std::size_t j = i + 1; j < count; ++j)
                changed |= ResolveOverlap(records, i, j);
        }
    }
}

void FindDiffPartners(cTMContext& context)
{
    LoadNeighbourPairs(context);
    context.coupledSegmentCount = static_cast<int>(context.segments.size());
    // Filled with zeros so that each segment has an empty row when differential pairs are switched
    // off.
    context.diffStart.assign(context.coupledSegmentCount + 1, 0);
    if (!context.diffPairs)
        return;

    PartnerSearch search(context);
    for (int segment = 0; segment < context.coupledSegmentCount; ++segment)
    {
        search.SearchDiffPartners(segment);
        // A running total, written even when nothing was found: two partners for segment 0 and
        // none for segment 1 give 0, 2, 2.
        context.diffStart[segment + 1] = static_cast<int>(context.diffPartners.size());
    }
}
