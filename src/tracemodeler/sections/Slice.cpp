#include "tracemodeler/sections/Slice.h"

#include "tracemodeler/context/Cursors.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace
{

bool IsTrace(const SliceConductor& conductor)
{
    return conductor.kind == LINK_SEGMENT;
}

bool IsOwnTrace(const cTMContext& context, const SliceConductor& conductor)
{
    return IsTrace(conductor) && conductor.index < context.ownSegmentCount;
}

// Measures the offsets from the middle of the own traces.
void Centre(const cTMContext& context, std::span<SliceConductor> conductors)
{
    std::int64_t sum = 0;
    int count = 0;
    for (const SliceConductor& conductor : conductors)
    {
        if (!IsOwnTrace(context, conductor))
            continue;
        sum += conductor.offset1 + conductor.offset2;
        count += 2;
    }
    if (sum == 0)
        return;
    const std::int64_t centre = sum / count;
    for (SliceConductor& conductor : conductors)
    {
        conductor.offset1 -= centre;
        conductor.offset2 -= centre;
    }
}

// A strip runs parallel to the slice, so its two offsets are equal.
std::int64_t LowEdge(const SliceConductor& strip)
{
    return strip.offset1 - strip.width / 2;
}

std::int64_t HighEdge(const SliceConductor& strip)
{
    return strip.offset1 + strip.width / 2;
}

void SetEdges(SliceConductor& strip, std::int64_t low, std::int64_t high, std::int64_t middle)
{
    strip.width = TruncateToInt(high - low);
    strip.points = strip.points.ShiftedLeft(strip.points.Direction(), middle - strip.offset1);
    strip.offset1 = strip.offset2 = middle;
}

std::int64_t MeanOffset(const SliceConductor& trace)
{
    return (trace.offset1 + trace.offset2) / 2;
}

// A strip tells truly what lies under its own segment, but only how much metal there is further out. Under
// another own trace it could hide a hole, so it ends halfway to that trace, whose own strips take over.
void KeepToOwnTrace(const cTMContext& context, SliceConductor& strip, std::span<const SliceConductor> traces)
{
    const auto own = std::ranges::find(traces, strip.segment, &SliceConductor::segment);
    if (own == traces.end())
        return;
    std::int64_t low = LowEdge(strip);
    std::int64_t high = HighEdge(strip);
    for (const SliceConductor& other : traces)
    {
        if (!IsOwnTrace(context, other) || std::abs(strip.layer - other.layer) > context.verticalLayers)
            continue;
        const std::int64_t halfway = (MeanOffset(*own) + MeanOffset(other)) / 2;
        if (MeanOffset(other) > MeanOffset(*own))
            high = std::min(high, halfway);
        else if (MeanOffset(other) < MeanOffset(*own))
            low = std::max(low, halfway);
    }
    if (high <= low)
        strip.index = kNoIndex;
    else if (low != LowEdge(strip) || high != HighEdge(strip))
        SetEdges(strip, low, high, low + (high - low) / 2);
}

// The edges of a band to merge. Halving the sum of the offsets, rather than the width, keeps an odd width whole
// wherever the band lies on one side of the axis.
std::int64_t BandLow(const SliceConductor& strip)
{
    return (strip.offset1 + strip.offset2 - strip.width) / 2;
}

std::int64_t BandHigh(const SliceConductor& strip)
{
    return (strip.offset1 + strip.offset2 + strip.width) / 2;
}

// Beside the trace, the return current of a band crowds to its edge nearer to the trace, where its port is sought, so
// the area nearer to the trace names the band, and of two as near the wider. The order in which the board lists its
// areas must not decide.
bool IsNearerToAxis(const SliceConductor& a, const SliceConductor& b)
{
    const auto distance = [](const SliceConductor& strip) {
        return std::max<std::int64_t>({0, BandLow(strip), -BandHigh(strip)});
    };
    return std::tuple(distance(a), -a.width) < std::tuple(distance(b), -b.width);
}

// Makes `a` the band that holds both and drops `b`, if they lie no more than `maxGap` apart. The band is named
// after the area under the trace, so two areas that each lie under a trace stay apart.
bool MergeAreaConductors(const cTMContext& context, SliceConductor& a, SliceConductor& b, int maxGap)
{
    if (a.layer != b.layer || std::max(BandLow(a), BandLow(b)) - std::min(BandHigh(a), BandHigh(b)) > maxGap)
        return false;
    const cTMStripData& first = context.strips[a.index];
    const cTMStripData& second = context.strips[b.index];
    if (first.area != second.area && first.IsUnderSegment() && second.IsUnderSegment())
        return false;

    const bool isSecondNamer = second.IsUnderSegment() != first.IsUnderSegment()
                                   ? second.IsUnderSegment()
                                   : first.area != second.area && IsNearerToAxis(b, a);
    const std::int64_t low = std::min(BandLow(a), BandLow(b));
    const std::int64_t high = std::max(BandHigh(a), BandHigh(b));
    SetEdges(a, low, high, (high + low + 1) / 2);
    if (isSecondNamer)
        a.index = b.index;
    b.index = kNoIndex;
    return true;
}

// True when anything was merged.
bool MergeStripsOnce(const cTMContext& context, std::span<SliceConductor> strips, int maxGap)
{
    bool merged = false;
    for (auto a = strips.begin(); a != strips.end(); ++a)
    {
        for (auto b = a + 1; a->index != kNoIndex && b != strips.end(); ++b)
            merged |= b->index != kNoIndex && MergeAreaConductors(context, *a, *b, maxGap);
    }
    return merged;
}

bool SliceConductorLess(const SliceConductor& a, const SliceConductor& b)
{
    return std::tuple(a.layer, std::abs(a.offset1)) < std::tuple(b.layer, std::abs(b.offset1));
}

eTMSide SideOfAxis(const SliceConductor& trace)
{
    const auto [low, high] = std::minmax({trace.offset1 - trace.width / 2, trace.offset2 + trace.width / 2});
    if (high < 0)
        return SIDE_RIGHT;
    return low > 0 ? SIDE_LEFT : SIDE_ON_LINE;
}

// Keeps the nearest neighbours on each side of each layer.
void LimitNeighbours(const cTMContext& context, std::vector<SliceConductor>& conductors)
{
    std::stable_sort(conductors.begin(), conductors.end(), SliceConductorLess);
    int room = std::min(context.maxCoupled, kMaxConductors);
    int layer = kNoIndex;
    int onLeft = 0;
    int onRight = 0;
    for (SliceConductor& conductor : conductors)
    {
        if (!IsTrace(conductor) || IsOwnTrace(context, conductor) || SideOfAxis(conductor) == SIDE_ON_LINE)
            continue;
        if (std::exchange(layer, conductor.layer) != conductor.layer)
            onLeft = onRight = 0;
        int& onSide = SideOfAxis(conductor) == SIDE_LEFT ? onLeft : onRight;
        if (onSide >= context.horizontalNeighbours || room <= 0)
            conductor.index = kNoIndex;
        else
        {
            ++onSide;
            --room;
        }
    }
}

} // namespace

void FinishSlice(const cTMContext& context, std::vector<SliceConductor>& conductors)
{
    // A group lists its traces before their strips.
    const auto firstStrip = std::find_if_not(conductors.begin(), conductors.end(), IsTrace);
    const std::ptrdiff_t traceCount = firstStrip - conductors.begin();
    if (traceCount == 0)
        return conductors.clear();

    Centre(context, conductors);
    for (auto strip = firstStrip; traceCount > 1 && strip != conductors.end(); ++strip)
        KeepToOwnTrace(context, *strip, {conductors.begin(), firstStrip});
    const int maxGap = context.MilsToDBUnits(1);
    while (MergeStripsOnce(context, {firstStrip, conductors.end()}, maxGap))
        continue;
    if (traceCount - 1 > context.horizontalNeighbours)
        LimitNeighbours(context, conductors);
    std::erase_if(conductors, [](const SliceConductor& conductor) { return conductor.index == kNoIndex; });
}

void EmitSection(cTMContext& context, std::span<const SliceConductor> conductors)
{
    const int section = context.NewSection();
    for (const SliceConductor& conductor : conductors)
    {
        // A link has no width of its own, so merged strips need a strip that is as wide as they are together.
        int target = conductor.index;
        if (!IsTrace(conductor) && conductor.width != context.strips[target].width)
            target = cTMStripRef(context, target).CopyWithWidth(conductor.width).GetIndex();
        cTMLinkRef(context).Add(section, target, conductor.kind, conductor.points);
    }
}
