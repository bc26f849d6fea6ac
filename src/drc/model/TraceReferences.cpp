#include "drc/model/TraceReferences.h"

#include "host/Ranges.h"
#include "system/Assert.h"
#include "tracemodeler/geometry/Lines.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <span>
#include <tuple>

namespace
{

// The widest gap between a trace of a pair and a strip beside it that still makes the strip a reference.
constexpr int kPairSideLimit = ToUnits(0.001);

ODB_DRCTraceRefItem NewItem(const ODB_DRCArea& area, int distance, int width, std::optional<eSide> side)
{
    const ODB_DRCTraceRefItem item = ODB_DRCTraceRefItem::Create();
    item.SetArea(area);
    item.SetTopReference(side == SIDE_TOP);
    item.SetBottomReference(side == SIDE_BOTTOM);
    item.SetHorizontalDistance(distance);
    item.SetWidth(width);
    return item;
}

void AddItem(const ModelledTrace& trace, const cSegmet& strip, int distance, int width)
{
    trace.trace.AddReference(NewItem(strip.area.GetArea(), distance, width, std::nullopt));
}

void AddWholeStrip(const ModelledTrace& trace, const cSegmet& strip)
{
    AddItem(trace, strip, trace.DistanceTo(strip.offset), ToUnits(strip.width));
}

void AddMainItem(const ModelledTrace& trace, const cSegmet& strip, eSide side)
{
    trace.trace.AddReference(NewItem(strip.area.GetArea(), trace.DistanceTo(strip.offset), ToUnits(strip.width), side));
}

// Whether the strip lies over or under the trace, farther out than the main one.
bool IsBehind(const cSegmet& strip, const ModelledTrace& trace, const cSegmet* main, eSide side)
{
    return main && strip.Covers(*trace.piece) &&
           (side == SIDE_TOP ? strip.layer < main->layer : strip.layer > main->layer);
}

bool IsMain(const cSegmet& strip, const TraceReferences::MainStrips& mains)
{
    return &strip == mains[SIDE_TOP] || &strip == mains[SIDE_BOTTOM];
}

// A strip that covers the trace on the trace's own layer is neither beside it nor behind a main one.
bool IsBeside(const cSegmet& strip, const ModelledTrace& trace, const TraceReferences::MainStrips& mains)
{
    if (strip.layer == trace.piece->layer)
        return !strip.Covers(*trace.piece);
    const eSide side = strip.layer < trace.piece->layer ? SIDE_TOP : SIDE_BOTTOM;
    return &strip != mains[side] && !IsBehind(strip, trace, mains[side], side);
}

// What sticks out beyond the main strip, on either side.
void AddOverhangs(const ModelledTrace& trace, const cSegmet& strip, const cSegmet& main, int margin)
{
    const auto edgesOf = [&](const cSegmet& each) {
        const int centre = trace.DistanceTo(each.offset);
        return std::pair(centre - ToUnits(each.width) / 2, centre + ToUnits(each.width) / 2);
    };
    const auto [mainLow, mainHigh] = edgesOf(main);
    const auto [low, high] = edgesOf(strip);
    if (high > mainHigh + margin)
        AddItem(trace, strip, (mainHigh + high) / 2, high - mainHigh);
    if (low < mainLow - margin)
        AddItem(trace, strip, (mainLow + low) / 2, mainLow - low);
}

int GapBetween(const ModelledTrace& trace, int offset, int width)
{
    return std::abs(offset - trace.piece->offset) - std::abs(width) / 2 - ToUnits(trace.piece->width) / 2;
}

// What sticks out beyond the pair, on either side.
void AddPairOverhangs(const TraceReferences::Pair& pair, const cSegmet& strip, int margin)
{
    const auto add = [&](int pairEdge, int stripEdge) {
        for (const ModelledTrace& trace : pair)
            if (GapBetween(trace, pairEdge, 0) < kPairSideLimit)
                AddItem(trace, strip, trace.DistanceTo((pairEdge + stripEdge) / 2), std::abs(stripEdge - pairEdge));
    };
    const cSegmet& a = *pair[0].piece;
    const cSegmet& b = *pair[1].piece;
    const int pairLow = std::min(a.offset - a.GetHalfWidth(), b.offset - b.GetHalfWidth());
    const int pairHigh = std::max(a.offset + a.GetHalfWidth(), b.offset + b.GetHalfWidth());
    const int half = ToUnits(strip.width) / 2;
    if (strip.offset + half > pairHigh + margin)
        add(pairHigh, strip.offset + half);
    if (strip.offset - half < pairLow - margin)
        add(pairLow, strip.offset - half);
}

void CopyReferences(const ODB_DRCTrace& from, const ODB_DRCTrace& to, bool reversed)
{
    for (const ODB_DRCTraceRefItem& item : ReferencesOf(from))
    {
        std::optional<eSide> mark;
        for (const eSide side : {SIDE_TOP, SIDE_BOTTOM})
            if (from.GetTopBottomReference(side) == item)
                mark = side;
        const int distance = item.GetHorizontalDistance();
        to.AddReference(NewItem(item.GetArea(), reversed ? -distance : distance, item.GetWidth(), mark));
    }
}

// The longer trace, or of two as long the one whose smaller end comes first.
bool IsBetterDonor(const ODB_DRCTrace& a, const ODB_DRCTrace& b)
{
    const auto key = [](const ODB_DRCTrace& trace) {
        const cTMSegment ends = cTMSegment{trace.GetEnd(END_START), trace.GetEnd(END_FINISH)}.Ordered();
        return std::tuple(-ends.Length(), ends.start, ends.end);
    };
    return key(a) < key(b);
}

constexpr std::array kEnds = {END_START, END_FINISH};

// The traces of a net by number, the modelled ones first and the others in the order of their set, each with its
// two ends, 2 × number for the start and 2 × number + 1 for the finish, and the places where those ends meet: a layer
// and a point on it. A modelled trace is left out when neither of its ends meets an unmodelled one's, for it could
// give to none. Those kept stay in the order of the net, so each place lists its donors in that order whether or not
// others were left out.
class InheritanceMap
{
public:
    InheritanceMap(const ODB_DRCAssNet& assNet, const std::unordered_set<ODB_DRCTrace>& unmodelled)
    {
        std::vector<Place> heirPlaces;
        heirPlaces.reserve(2 * unmodelled.size());
        for (const ODB_DRCTrace& trace : unmodelled)
            for (const eEnd end : kEnds)
                heirPlaces.push_back(PlaceOf(trace, end));
        std::ranges::sort(heirPlaces);
        const auto meetsHeir = [&](const ODB_DRCTrace& trace) {
            return std::ranges::any_of(
                kEnds, [&](eEnd end) { return std::ranges::binary_search(heirPlaces, PlaceOf(trace, end)); });
        };
        for (const ODB_DRCNet& net : NetsOf(assNet))
            for (const ODB_DRCTrace& trace : TracesOf(net))
                if (!unmodelled.contains(trace) && meetsHeir(trace))
                    traces.push_back(trace);
        donorCount = traces.size();
        traces.insert(traces.end(), unmodelled.begin(), unmodelled.end());

        std::vector<std::pair<Place, std::size_t>> ends;
        ends.reserve(2 * traces.size());
        for (std::size_t trace = 0; trace < traces.size(); ++trace)
            for (const std::size_t end : {0, 1})
                ends.emplace_back(PlaceOf(traces[trace], kEnds[end]), 2 * trace + end);
        std::ranges::sort(ends);
        placeOf.resize(ends.size());
        for (std::size_t i = 0; i < ends.size(); ++i)
        {
            if (i == 0 || ends[i].first != ends[i - 1].first)
                firstEnd.push_back(i);
            placeOf[ends[i].second] = firstEnd.size() - 1;
            sortedEnds.push_back(ends[i].second);
        }
        firstEnd.push_back(ends.size());
    }

    std::size_t TraceCount() const { return traces.size(); }
    // The modelled traces, which give their references and take none.
    std::size_t DonorCount() const { return donorCount; }
    std::size_t PlaceCount() const { return firstEnd.size() - 1; }
    const ODB_DRCTrace& Trace(std::size_t trace) const { return traces[trace]; }
    std::size_t PlaceOf(std::size_t end) const { return placeOf[end]; }
    std::span<const std::size_t> EndsAt(std::size_t place) const
    {
        return std::span(sortedEnds).subspan(firstEnd[place], firstEnd[place + 1] - firstEnd[place]);
    }

private:
    using Place = std::pair<int, SYS_Point>;

    static Place PlaceOf(const ODB_DRCTrace& trace, eEnd end)
    {
        return {trace.GetLayer().GetStackupIndex(), trace.GetEnd(end)};
    }

    std::vector<ODB_DRCTrace> traces;
    std::size_t donorCount = 0;
    std::vector<std::size_t> placeOf;
    // The ends by place; those of a place start at its first end.
    std::vector<std::size_t> sortedEnds;
    std::vector<std::size_t> firstEnd;
};

// The strips over and under a trace that cover it, each side's list led by the first on the nearest layer.
class CoveringStrips
{
public:
    explicit CoveringStrips(const ODB_DRCTrace& trace) : layer(trace.GetLayer().GetStackupIndex()) {}

    // One on the trace's own layer is passed over.
    void Add(const cSegmet& strip)
    {
        const int index = strip.area.GetArea().GetLayer().GetStackupIndex();
        if (index == layer)
            return;
        const eSide side = index < layer ? SIDE_TOP : SIDE_BOTTOM;
        std::optional<int>& nearest = nearestLayers[side];
        if (nearest && (side == SIDE_TOP ? *nearest >= index : *nearest <= index))
            lists[side].push_back(&strip);
        else
        {
            lists[side].insert(lists[side].begin(), &strip);
            nearest = index;
        }
    }

    const std::vector<const cSegmet*>& On(eSide side) const { return lists[side]; }

private:
    int layer;
    std::array<std::vector<const cSegmet*>, 2> lists;
    std::array<std::optional<int>, 2> nearestLayers;
};

} // namespace

TraceReferences::TraceReferences(const cTMTraceEdge& edge, int minPathWidth) : minPathWidth(minPathWidth)
{
    for (const auto& strip : edge.areaPieces)
    {
        SSM_ASSERT(strip->width >= 0, "Invalid ground segment assumed as total plane!");
        // A plane layer without areas leaves its strips behind when a trace is routed on it, or when the traces of
        // the edge are so far apart that the strips do not join.
        SSM_ASSERT(strip->area || strip->width >= 0, "Invalid ground segment!!");
        if (strip->area)
            strips.push_back(strip.get());
    }
}

void TraceReferences::StoreReferences(const ModelledTrace& trace) const
{
    CoveringStrips covering(trace.trace);
    for (const cSegmet* strip : strips)
        if (strip->Covers(*trace.piece))
            covering.Add(*strip);
        else
            AddWholeStrip(trace, *strip);
    for (const eSide side : {SIDE_TOP, SIDE_BOTTOM})
        if (!covering.On(side).empty())
            AddPlaneReferences(trace, side, covering.On(side));
}

void TraceReferences::StoreDiffReferences(const Pair& pair) const
{
    const std::array mains = {FindMainStrips(pair[0]), FindMainStrips(pair[1])};
    for (const cSegmet* strip : strips)
    {
        if (IsMain(*strip, mains[0]) || IsMain(*strip, mains[1]))
            continue;
        if (!IsBeside(*strip, pair[0], mains[0]) && !IsBeside(*strip, pair[1], mains[1]))
            continue;
        for (const ModelledTrace& trace : pair)
            if (GapBetween(trace, strip->offset, ToUnits(strip->width)) < kPairSideLimit)
                AddWholeStrip(trace, *strip);
    }
    for (const eSide side : {SIDE_TOP, SIDE_BOTTOM})
        AddDiffPlaneReferences(pair, side, mains);
}

// On the layer of each area that lies right over or under the trace, the strip nearest to the trace.
TraceReferences::MainStrips TraceReferences::FindMainStrips(const ModelledTrace& trace) const
{
    const auto gapTo = [&](const cSegmet* strip) { return GapBetween(trace, strip->offset, ToUnits(strip->width)); };
    MainStrips mains = {};
    for (const eSide side : {SIDE_TOP, SIDE_BOTTOM})
    {
        const ODB_DRCLayer layer = trace.piece->covers[side].area.GetArea().GetLayer();
        for (const cSegmet* strip : strips)
            if (strip->area.GetArea().GetLayer() == layer && (!mains[side] || gapTo(strip) < gapTo(mains[side])))
                mains[side] = strip;
    }
    return mains;
}

void TraceReferences::AddPlaneReferences(const ModelledTrace& trace, eSide side, const Strips& covering) const
{
    const cSegmet& main = *covering.front();
    AddMainItem(trace, main, side);
    for (const cSegmet* strip : std::span(covering).subspan(1))
        AddOverhangs(trace, *strip, main, minPathWidth);
}

void TraceReferences::AddDiffPlaneReferences(const Pair& pair, eSide side, const std::array<MainStrips, 2>& mains) const
{
    for (const int i : {0, 1})
    {
        if (mains[i][side])
            AddMainItem(pair[i], *mains[i][side], side);
        if (const cSegmet* partners = mains[1 - i][side]; partners && !IsMain(*partners, mains[i]))
            AddWholeStrip(pair[i], *partners);
    }
    for (const cSegmet* strip : strips)
        if (IsBehind(*strip, pair[0], mains[0][side], side) && IsBehind(*strip, pair[1], mains[1][side], side))
            AddPairOverhangs(pair, *strip, minPathWidth);
}

void InheritReferences(const ODB_DRCAssNet& assNet, std::unordered_set<ODB_DRCTrace> unmodelled)
{
    if (unmodelled.empty())
        return;
    const InheritanceMap map(assNet, unmodelled);
    std::vector<std::vector<std::size_t>> donorsAt(map.PlaceCount());
    // The places that the last ring's donors reach: only a trace that ends at one of them can be an heir now.
    std::vector<std::size_t> reached;
    const auto addDonor = [&](std::size_t trace) {
        for (const std::size_t end : {2 * trace, 2 * trace + 1})
        {
            donorsAt[map.PlaceOf(end)].push_back(end);
            reached.push_back(map.PlaceOf(end));
        }
    };
    for (std::size_t trace = 0; trace < map.DonorCount(); ++trace)
        addDonor(trace);

    // Ring by ring outward from the modelled traces. The choice rests on what the rings before hold, so neither
    // the order of the traces nor that of their ends plays a part.
    std::vector<bool> waiting(map.TraceCount(), true);
    while (!reached.empty())
    {
        std::vector<std::size_t> ring;
        for (const std::size_t place : reached)
            for (const std::size_t end : map.EndsAt(place))
                if (const std::size_t trace = end / 2; trace >= map.DonorCount() && waiting[trace])
                    ring.push_back(trace);
        std::ranges::sort(ring);
        ring.erase(std::unique(ring.begin(), ring.end()), ring.end());
        reached.clear();

        // An heir's end and its donor's.
        std::vector<std::pair<std::size_t, std::size_t>> chosen;
        for (const std::size_t trace : ring)
        {
            std::optional<std::pair<std::size_t, std::size_t>> best;
            for (const std::size_t end : {2 * trace, 2 * trace + 1})
                for (const std::size_t donor : donorsAt[map.PlaceOf(end)])
                    if (!best || IsBetterDonor(map.Trace(donor / 2), map.Trace(best->second / 2)))
                        best = {end, donor};
            if (best)
                chosen.push_back(*best);
        }
        for (const auto& [heir, donor] : chosen)
        {
            CopyReferences(map.Trace(donor / 2), map.Trace(heir / 2), heir % 2 == donor % 2);
            waiting[heir / 2] = false;
            addDonor(heir / 2);
        }
    }
}
