/*
 * Reduces the conductors of one trace edge to intervals across the line of its first trace piece,
 * so that spreading, merging and cutting become arithmetic on offsets and widths. Offsets are
 * whole units and widths are metres; Band converts between them. SetRecordOffsets must come first,
 * because merging and cutting read the offsets it sets. AddPlaneReferences judges planes by the
 * strip widths that it finds, so it belongs after both.
 */
#include "tracemodeler/builder/ConductorLayout.h"

#include "tracemodeler/context/Context.h"

#include <algorithm>

namespace
{

// The smallest gap between two traces, and the smallest width of a strip.
constexpr int kMinGap = ToUnits(kMetersPerMil);
// Added to the gap, so a pushed trace ends up 3 units beyond the limit that PushApart tests.
constexpr int kSpreadMargin = 3;
// No trace is pushed farther than this, so that sums of offsets, widths and clearances fit an int.
constexpr int kFarthestOffset = ToUnits(0.1);
// In multiples of the area search distance.
constexpr double kFullPlaneWidth = 1.99;

// Coordinates along a piece (x) and to its left (y).
class Frame
{
public:
    // The piece must have two different ends, since coordinates are divided by its length.
    explicit Frame(const cSegmet& piece)
        : line(cTMLine::Through(piece.first, piece.second)), length(line.direction.Length())
    {}

    int OffsetOf(const cSegmet& piece) const
    {
        // The mean of both ends, for a piece that is not quite parallel: 10 and 13 give 11. The
        // sum is made in 64 bits so that it cannot overflow.
        return static_cast<int>((std::int64_t{ToLocal(piece.first).y} + ToLocal(piece.second).y) / 2);
    }

    void LayAlong(cSegmet& strip) const
    {
        // The strip takes on the full length of the first trace and becomes parallel to it; its
        // own ends are lost.
        strip.SetEnds(FromLocal(0, strip.offset), FromLocal(std::trunc(length), strip.offset));
    }

private:
    SYS_Point ToLocal(SYS_Point point) const
    {
        return {RoundToInt(line.Along(point) / length), RoundToInt(line.Across(point) / length)};
    }

    SYS_Point FromLocal(double along, double across) const
    {
        return MovePoint(line.PointAt(along / length), line.direction.TurnedLeft(), across / length);
    }

    cTMLine line;
    double length;
};

// The room that a piece takes across the edge.
struct Band
{
    int lo = 0;
    int hi = 0;

    static Band Of(const cSegmet& piece, int clearance = 0)
    {
        // Half the width is rounded down, so a width of 7 units reaches 3 to each side.
        const int reach = ToUnits(piece.width) / 2 + clearance;
        return {piece.offset - reach, piece.offset + reach};
    }

    int Width() const { return hi - lo; }
    // Negative when they overlap.
    int GapTo(const Band& other) const { return std::max(lo - other.hi, other.lo - hi); }

    void GiveTo(cSegmet& strip) const
    {
        strip.width = ToMeters(Width());
        strip.offset = static_cast<int>((std::int64_t{lo} + hi) / 2);
    }
};

// One pass over the pairs, true if a trace moved. A trace is pushed only towards higher offsets,
// and by more than kSpreadMargin. As no push goes beyond kFarthestOffset, repeated passes come to
// an end.
bool PushApart(const std::vector<cSegmet*>& pieces)
{
    bool moved = false;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
        {
            // Read afresh for each pair, as an earlier push in this pass may have moved either
            // trace.
            const Band fixed = Band::Of(*pieces[i]);
            const Band other = Band::Of(*pieces[j]);
            if (pieces[i]->layer != pieces[j]->layer || fixed.GapTo(other) >= kMinGap)
                continue;
            const int pushed = fixed.hi + kMinGap + kSpreadMargin + other.Width() / 2;
            if (pushed > kFarthestOffset)
                continue;
            pieces[j]->offset = pushed;
            moved = true;
        }
    return moved;
}

void SpreadSegmentRecords(const cTMPieces& pieces)
{
    std::vector<cSegmet*> sorted;
    for (const auto& piece : pieces)
        sorted.push_back(piece.get());
    // Sorts pointers, so the edge keeps its own order of pieces. At equal offsets the earlier
    // piece stays and the later one is pushed.
    std::ranges::stable_sort(sorted, {}, &cSegmet::offset);
    while (PushApart(sorted))
    {}

    // The first piece may have been pushed too. Taking its offset from all brings it back to 0:
    // offsets 40 and 0 become 0 and -40. The value is copied first, because the loop changes that
    // very piece.
    const int origin = pieces.front()->offset;
    for (const auto& piece : pieces)
        piece->offset -= origin;
}

// How far the nearest trace's centre line is from the strip; negative when it lies over or under the strip.
int DistanceToTraces(const cSegmet& strip, const cTMPieces& traces)
{
    int distance = INT_MAX;
    for (const auto& trace : traces)
        distance = std::min(distance, Band::Of(strip).GapTo({trace->offset, trace->offset}));
    return distance;
}

bool MergeStrip(cSegmet& kept, const cSegmet& other, const cTMPieces& traces)
{
    // Half of both widths plus half a mil. Strips 4 and 6 mils wide touch when their centres are 5
    // mils apart and merge below 5.5, so a gap under half a mil is closed.
    const double reach = (kept.width + other.width + kMetersPerMil) * 0.5;
    if (kept.layer != other.layer || std::abs(ToMeters(other.offset - kept.offset)) >= reach)
        return false;
    const int keptDistance = DistanceToTraces(kept, traces);
    const int otherDistance = DistanceToTraces(other, traces);
    // One band would name one of the areas over the traces of the other.
    if (kept.area != other.area && keptDistance < 0 && otherDistance < 0)
        return false;
    // The area nearer to a trace gives the name; on a tie the kept one stays.
    if (otherDistance < keptDistance)
        kept.area = other.area;
    const Band a = Band::Of(kept);
    const Band b = Band::Of(other);
    Band{std::min(a.lo, b.lo), std::max(a.hi, b.hi)}.GiveTo(kept);
    return true;
}

bool MergeStripsOnce(cTMPieces& strips, const cTMPieces& traces)
{
    // Merged strips are only set to null here and erased after the loops, so the indices hold
    // throughout the pass.
    for (std::size_t i = 0; i < strips.size(); ++i)
        for (std::size_t j = i + 1; strips[i] && j < strips.size(); ++j)
            if (strips[j] && MergeStrip(*strips[i], *strips[j], traces))
                strips[j].reset();
    return std::erase(strips, nullptr) != 0;
}

// A strip that sticks out on both sides becomes two.
void CutStrip(cSegmet& strip, const Band& cut, cTMPieces& strips)
{
    // Copied before the strip changes, since both remainders are measured from it.
    const Band whole = Band::Of(strip);
    if (whole.GapTo(cut) >= 0)
        return;
    const Band before = {whole.lo, cut.lo};
    const Band after = {cut.hi, whole.hi};
    const bool keepsBefore = before.Width() >= kMinGap;

    // Width 0 marks a strip of which nothing wide enough is left; CutStripsBySegments erases it at
    // the end. A cut from 40 to 60 through a strip from 0 to 100 leaves 0 to 40 in place and adds
    // 60 to 100, if both are at least kMinGap wide.
    strip.width = 0;
    if (keepsBefore)
        before.GiveTo(strip);
    // The new strip is copied from the old one for its layer and area, then gets its own width and
    // offset. Growing the list moves the pointers, not the strips, so the reference stays good.
    if (after.Width() >= kMinGap)
        after.GiveTo(keepsBefore ? *strips.emplace_back(std::make_unique<cSegmet>(strip)) : strip);
}

class PlaneSearch
{
public:
    PlaneSearch(cTMTraceEdge& edge, const cTMContext& context, const cTMSegment& reference)
        : edge(edge), context(context), reference(reference)
    {}

    // The first unbroken plane from one layer towards another, both left out; without one, that other layer.
    int FindBound(int from, int to)
    {
        const int step = to > from ? 1 : -1;
        int layer = from + step;
        while (layer != to && !CheckPlaneLayer(layer))
            layer += step;
        return layer;
    }

    // Whether the layer is a plane that fills the whole width of the edge.
    bool CheckPlaneLayer(int layer)
    {
        if (!context.planeLayers[layer])
            return false;
        const double areaDistance = ToMeters(context.areaDistance);
        const auto isOnLayer = [layer](const auto& strip) { return strip->layer == layer; };
        const auto count = std::ranges::count_if(edge.areaPieces, isOnLayer);
        // Only an assumed plane is added here. The count was taken before, so the answer is still
        // false and FindBound searches on.
        if (count == 0 && edge.tracePieces.front()->length > context.minAreaLength)
            AddTotalPlane(layer, -areaDistance - 1.0);
        if (count != 1)
            return false;

        const auto strip = std::ranges::find_if(edge.areaPieces, isOnLayer);
        if ((*strip)->width < kFullPlaneWidth * areaDistance)
            return false;
        // More than a test: a plane that fills the width loses its strip. In between the traces
        // this leaves the layer bare, which is where SplitEdgeAtPlanes parts the edge.
        edge.areaPieces.erase(strip);
        return true;
    }

private:
    void AddTotalPlane(int layer, double width)
    {
        auto strip = std::make_unique<cSegmet>(ODB_DRCMetalArea(), reference.start, reference.end);
        strip->layer = layer;
        strip->width = width;
        edge.areaPieces.push_back(std::move(strip));
    }

    cTMTraceEdge& edge;
    const cTMContext& context;
    cTMSegment reference;
};

} // namespace

void SetRecordOffsets(cTMTraceEdge& edge)
{
    const Frame frame(*edge.tracePieces.front());
    for (const cTMPieces* pieces : {&edge.tracePieces, &edge.areaPieces})
        for (const auto& piece : *pieces)
            piece->offset = frame.OffsetOf(*piece);
    if (edge.tracePieces.size() > 1)
        SpreadSegmentRecords(edge.tracePieces);
}

void MergeOverlappingStrips(cTMTraceEdge& edge)
{
    // A merged strip is wider and may now reach one that was passed over. Each repeat has removed
    // at least one strip, so the loop ends.
    while (MergeStripsOnce(edge.areaPieces, edge.tracePieces))
    {}
}

void CutStripsBySegments(cTMTraceEdge& edge, const ODB_DRCHighSpeed& provider)
{
    cTMPieces& strips = edge.areaPieces;
    for (const auto& trace : edge.tracePieces)
    {
        const Band cut = Band::Of(*trace, provider.GetTraceAreaClearance(trace->trace));
        // The count is fixed before cutting: remainders added for this trace already lie outside
        // its band, while the next trace meets them.
        for (std::size_t i = 0, count = strips.size(); i < count; ++i)
            if (strips[i]->layer == trace->layer)
                CutStrip(*strips[i], cut, strips);
    }
    std::erase_if(strips, [](const auto& strip) { return strip->width < kMetersPerMil; });

    const Frame frame(*edge.tracePieces.front());
    for (const auto& strip : strips)
        frame.LayAlong(*strip);
}

void AddPlaneReferences(cTMTraceEdge& edge, const cTMContext& context, const cTMSegment& reference)
{
    const auto [lowest, highest] = GetTraceLayers(edge);
    PlaneSearch search(edge, context, reference);
    // With the lowest trace on layer 3 and a window from layer 1, the search tries 2 and 1 and
    // otherwise answers 0. The minimum keeps the search going outwards even if the window starts
    // above the trace.
    const int lowerBound = search.FindBound(lowest, std::min(context.GetWindowStart(lowest), lowest) - 1);
    const int upperBound = search.FindBound(highest, std::max(context.GetWindowEnd(highest), highest) + 1);
    std::erase_if(edge.areaPieces,
                  [&](const auto& strip) { return strip->layer < lowerBound || strip->layer > upperBound; });
    // The answer is not needed, only what the check does to the strips between the traces.
    for (int layer = lowest + 1; layer < highest; ++layer)
        search.CheckPlaneLayer(layer);
}

std::pair<int, int> GetTraceLayers(const cTMTraceEdge& edge)
{
    const auto [lowest, highest] = std::ranges::minmax_element(edge.tracePieces, {}, &cSegmet::layer);
    return {(*lowest)->layer, (*highest)->layer};
}
