/*
 * Collects the traces that run beside each own segment, going outwards layer by layer from the
 * segment's own layer. A trace near the segment is split into its segments, each is tested and
 * clipped, and those that face the own segment become coupling rows. Neighbour segments and e-nets
 * join the context's tables only when such a row is made. When areas are modelled, the strips of
 * the own segments must be in place beforehand, because the shielding test reads them.
 */
#include "tracemodeler/coupling/CouplingSearch.h"

#include "tracemodeler/coupling/Criteria.h"
#include "tracemodeler/geometry/Bands.h"

namespace
{

// The index of a neighbour's e-net; a new one is followed by its twin.
int ListENet(cTMContext& context, const ODB_DRCENet& eNet)
{
    if (const int listed = context.FindENet(eNet); listed != kNoIndex)
        return listed;
    const int index = context.AddENet(eNet);
    // The twin is held by value, since AddENet grows eNetTwins and could move the element. Listing
    // it lets cTMENetRef::GetTwin find it later, and the search beforehand prevents a second
    // entry.
    if (const ODB_DRCENet twin = context.eNetTwins[index]; twin && context.FindENet(twin) == kNoIndex)
        context.AddENet(twin);
    return index;
}

// The stretch of the neighbour that faces the segment from within the coupling distance.
std::optional<cTMRange> FindCoupledRange(const cTMContext& context, int segment, const cTMSegmentData& neighbour)
{
    if (!IsCouplingCandidate(context, neighbour.points, neighbour.layer, segment, context.couplingDistance))
        return std::nullopt;
    const cTMSegmentData& own = context.segments[segment];
    // Cuts the neighbour down to its part within the coupling distance, so a slanting one counts
    // just as far as it is near.
    const std::optional<cTMSegment> near = ClipSegmentToBand(own.points, context.couplingDistance, neighbour.points);
    const std::optional<cTMRange> facing = near ? FindFacingRange(own, *near, neighbour.width) : std::nullopt;
    if (!facing)
        return std::nullopt;

    // The cross sections read the range along the whole neighbour, not along its clipped part.
    const cTMLine line = neighbour.points.Line();
    // Converts a parameter of the clipped part to one of the whole neighbour. If the part spans
    // 0.25 to 0.75, then 0.2 on it becomes 0.25 + 0.2 * 0.5 = 0.35. The clamp removes rounding
    // beyond the ends.
    const auto onWhole = [&](double t) {
        return std::clamp(std::lerp(line.ParamOf(near->start), line.ParamOf(near->end), t), 0.0, 1.0);
    };
    return cTMRange{onWhole(facing->start), onWhole(facing->end)};
}

void SearchTraceCouplings(cTMContext& context, int segment, const ODB_DRCPath& trace, int layer)
{
    const ODB_DRCHighSpeed& provider = *context.provider;
    const ODB_DRCENet eNet = provider.GetElecNet(trace);
    // Compares with the segment's own e-net alone, so the differential twin falls under
    // `traceCoupling`, not `selfCoupling`.
    const bool isSelf = eNet == context.eNets[context.segments[segment].eNet];
    if (!eNet || !(isSelf ? context.selfCoupling : context.traceCoupling))
        return;

    cTMSegmentData neighbour{kNoIndex, trace, layer, provider.GetTraceWidthInDBUnits(trace)};
    for (const auto& [first, second] : provider.GetTraceSegments(trace))
    {
        neighbour.points = {first, second};
        if (const std::optional<cTMRange> range = FindCoupledRange(context, segment, neighbour))
        {
            // Listed on a hit, not before the loop, so that an e-net whose traces turn out not to
            // couple stays out of the table.
            neighbour.eNet = ListENet(context, eNet);
            context.couplings.push_back({context.FindOrAddSegment(neighbour), *range});
        }
    }
}

// True when the layer holds a coupled trace.
bool SearchLayerCouplings(cTMContext& context, int segment, int layer, const DB_Box& box)
{
    const std::size_t countBefore = context.couplings.size();
    for (const ODB_DRCPath& trace : context.provider->GetCouplingTraces(box, layer))
        SearchTraceCouplings(context, segment, trace, layer);
    return context.couplings.size() > countBefore;
}

void SearchSegmentCouplings(cTMContext& context, int segment)
{
    const DB_Box box = SegmentBox(context.segments[segment].points, context.couplingDistance);
    // Copied, because the search can append segments and so move the table.
    const int ownLayer = context.segments[segment].layer;
    const auto endsSearch = [&](int layer) {
        // The layer is searched before its shielding is asked about, so traces on a shielding
        // layer are still found. A layer with a coupled trace does not end the search even if it
        // shields.
        return !SearchLayerCouplings(context, segment, layer, box) && IsShieldingLayer(context, segment, layer);
    };

    // The result is ignored: the segment's own layer does not stop the search in either direction.
    SearchLayerCouplings(context, segment, ownLayer, box);
    for (int layer = ownLayer - 1; layer >= context.GetWindowStart(ownLayer); --layer)
    {
        if (endsSearch(layer))
            break;
    }
    for (int layer = ownLayer + 1; layer <= context.GetWindowEnd(ownLayer); ++layer)
    {
        if (endsSearch(layer))
            break;
    }
}

} // namespace

void FindCouplings(cTMContext& context)
{
    const bool isOn = (context.traceCoupling || context.selfCoupling) && context.couplingDistance != 0;
    context.cplStart.assign(1, 0);
    // Bounded by the own count, not by the table's size, which grows in the loop as neighbours are
    // added.
    for (int segment = 0; segment < context.ownSegmentCount; ++segment)
    {
        if (isOn && IsLongEnoughToCouple(context, segment))
            SearchSegmentCouplings(context, segment);
        // Pushed for skipped segments too, or later rows would belong to the wrong segment. Three
        // couplings for segment 0 and none for segment 1 give 0, 3, 3.
        context.cplStart.push_back(static_cast<int>(context.couplings.size()));
    }
    context.coupledSegmentCount = static_cast<int>(context.segments.size());
}
