/*
 * Finds the metal around the own segments and leaves its strips in the context, all within the
 * constructor. Segments are gathered into batches, the areas found for them are registered layer
 * by layer, and their outlines are loaded; after that the loader's data is only read, while each
 * worker cuts strips with a StripMaker of its own. The results are joined in batch order, so the
 * strips do not depend on which worker finished first.
 */
#include "tracemodeler/areas/MetalAreasLoader.h"

#include "system/WorkerTeam.h"
#include "tracemodeler/areas/AreaGroup.h"
#include "tracemodeler/areas/Voids.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace
{

constexpr int kSegmentsPerBatch = 32;
// The team is used from twice this many own segments: 32 go to it, 31 are done by the calling
// thread.
constexpr int kSegmentsPerWorker = 16;
constexpr int kCoordinateLimit = 2147483622;
constexpr DB_Box kFinitePlane{{-kCoordinateLimit, -kCoordinateLimit}, {kCoordinateLimit, kCoordinateLimit}};

cTMCorners GrownBoxOfOwnSegments(const cTMContext& context)
{
    std::vector<SYS_Point> ends;
    for (const cTMSegmentData& segment : std::span(context.segments).first(context.ownSegmentCount))
        ends.insert(ends.end(), {segment.points.start, segment.points.end});
    const DB_Box box = BoxAround(ends);
    const SYS_Point min = MovePoint(box.min, {-1, -1}, context.areaDistance);
    const SYS_Point max = MovePoint(box.max, {1, 1}, context.areaDistance);
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

} // namespace

MetalAreasLoader::MetalAreasLoader(cTMContext& context) : context(context)
{
    FindBarePlanes();
    const std::vector<Batch> batches = CollectAreas();
    RegisterAreas(batches);
    LoadAreaOutlines();
    MakeStrips(batches);
}

void MetalAreasLoader::FindBarePlanes()
{
    const ODB_DRCHighSpeed& provider = *context.provider;
    const DB_Box board = provider.GetKTreeParam().value_or(KTreeParam{}).box;
    const auto isOutline = [&](const ODB_DRCMetalArea& area) { return provider.GetAreaType(area) == METAL_OUTLINE; };
    for (int layer = context.firstLayer; layer <= context.lastLayer; ++layer)
    {
        if (!context.planeLayers[layer])
            continue;
        const std::vector<ODB_DRCMetalArea> areas = provider.GetCouplingMetalAreas(board, layer, layer);
        // A plane without an outline on the whole board counts as solid metal, and gets full
        // strips without a registered area.
        if (std::none_of(areas.begin(), areas.end(), isOutline))
            barePlanes.push_back(layer);
    }
}

std::vector<MetalAreasLoader::Batch> MetalAreasLoader::CollectAreas() const
{
    std::vector<Batch> batches;
    // A batch is a run of segments of one trace: 40 of them give 0 to 32 and 32 to 40. The first
    // segment matches its own trace, so each round moves on.
    for (int first = 0, end = 0; first < context.ownSegmentCount; first = end)
    {
        const cTMSegmentData& leader = context.segments[first];
        const int limit = std::min(first + kSegmentsPerBatch, context.ownSegmentCount);
        DB_Box box{leader.points.start, leader.points.start};
        for (; end < limit && context.segments[end].trace == leader.trace; ++end)
            box = BoxAround(box, SegmentBox(context.segments[end].points, context.areaDistance));
        batches.push_back({first, end,
                           context.provider->GetCouplingMetalAreas(box, context.GetWindowStart(leader.layer),
                                                                   context.GetWindowEnd(leader.layer))});
    }
    return batches;
}

void MetalAreasLoader::RegisterAreas(const std::vector<Batch>& batches)
{
    std::vector<std::vector<ODB_DRCMetalArea>> areasOnLayer(context.lastLayer + 1);
    for (const Batch& batch : batches)
    {
        for (const ODB_DRCMetalArea& area : batch.areas)
        {
            // An area near several batches is registered once. kNoIndex holds its place until
            // Register has settled the index.
            if (indexOfArea.try_emplace(area, kNoIndex).second)
                areasOnLayer[context.provider->GetAreaLayer(area)].push_back(area);
        }
    }
    for (std::vector<ODB_DRCMetalArea>& areas : areasOnLayer)
    {
        // In the order of the board, a segment's strips do not depend on the rest of its net.
        std::sort(areas.begin(), areas.end(), [](const auto& a, const auto& b) { return a.GetKey() < b.GetKey(); });
        // Going through the layers in ascending order makes area indexes ascend by layer, which
        // MakeStrips counts on.
        cTMAreaGroup(context, areas).Register();
    }
    // Register orders areas from the outside in, so the indexes are read back from the context.
    for (int index = 0; index < std::ssize(context.areas); ++index)
        indexOfArea[context.areas[index].handle] = index;
}

void MetalAreasLoader::LoadAreaOutlines()
{
    endlessOutline = GrownBoxOfOwnSegments(context);
    outlines.reserve(context.areas.size());
    for (const cTMAreaData& area : context.areas)
    {
        // An area whose box passes the limits gets the grown box around the own segments in place
        // of its vertices.
        const bool isFinite = kFinitePlane.Holds(context.provider->GetMetalAreaBox(area.handle));
        outlines.emplace_back(isFinite ? context.provider->GetMetalAreaVertices(area.handle) : endlessOutline);
        isOutline.push_back(context.provider->GetAreaType(area.handle) == METAL_OUTLINE);
    }
}

void MetalAreasLoader::MakeStrips(const std::vector<Batch>& batches)
{
    // Each batch writes to its own slot, so the workers need no lock for results.
    std::vector<BatchStrips> results(batches.size());
    // A net of few segments is done sooner than the team is woken and waited for.
    WorkerTeam* const team = context.ownSegmentCount >= 2 * kSegmentsPerWorker ? &GetWorkerTeam() : nullptr;
    // One maker for each worker; what a maker holds after a failure is of no use, so it is made anew.
    std::vector<std::optional<StripMaker>> makers(team ? team->GetSize() : 1);
    const auto make = [&](std::size_t index, int worker) {
        std::optional<StripMaker>& maker = makers[worker];
        if (!maker)
            maker.emplace(*this);
        maker->MakeStrips(batches[index], results[index]);
        if (results[index].failure)
            maker.reset();
    };
    if (team)
        team->ForEach(batches.size(), make);
    else
        for (std::size_t index = 0; index < batches.size(); ++index)
            make(index, 0);

    context.segStripStart.assign(1, static_cast<int>(context.strips.size()));
    for (const BatchStrips& result : results)
    {
        // The failure of the earliest batch is the one thrown, on the calling thread.
        if (result.failure)
            std::rethrow_exception(result.failure);
        // Ends count from the start of their batch. With 10 strips before, ends of 2, 2 and 5
        // become 12, 12 and 15, and the second segment has none.
        const int before = static_cast<int>(context.strips.size());
        context.strips.insert(context.strips.end(), result.strips.begin(), result.strips.end());
        for (const int end : result.ends)
            context.segStripStart.push_back(before + end);
    }
}

MetalAreasLoader::StripMaker::StripMaker(const MetalAreasLoader& loader)
    : loader(loader), context(loader.context), slicer(context.areaDistance, context.tenthMil), merger(context.tenthMil)
{}

void MetalAreasLoader::StripMaker::MakeStrips(const Batch& batch, BatchStrips& result)
{
    try
    {
        for (const ODB_DRCMetalArea& area : batch.areas)
            if (const int index = loader.indexOfArea.find(area)->second; index != kNoIndex)
                result.areas.push_back(index);
        // Ascending indexes put layers in order and, within a layer, a hole after the metal around
        // it.
        std::sort(result.areas.begin(), result.areas.end());

        for (int index = batch.firstSegment; index < batch.endSegment; ++index)
        {
            if (const cTMSegmentData& segment = context.segments[index]; slicer.SetSegment(segment.points))
            {
                AddBarePlaneStrips(segment, result.strips);
                MakeStrips(segment, result.areas, result.strips);
            }
            // Pushed for a segment without strips too, since segStripStart needs an entry for it.
            result.ends.push_back(static_cast<int>(result.strips.size()));
        }
    }
    catch (...)
    {
        // Kept for the joining loop, so that the exception does not leave the worker.
        result.failure = std::current_exception();
    }
}

void MetalAreasLoader::StripMaker::AddBarePlaneStrips(const cTMSegmentData& segment, std::vector<cTMStripData>& strips)
{
    for (const int layer : loader.barePlanes)
    {
        // barePlanes is the same for all segments, so the layers in reach of this one are picked
        // here.
        if (layer < context.GetWindowStart(segment.layer) || layer > context.GetWindowEnd(segment.layer))
            continue;
        slicer.AddFullStrips(kNoIndex, layer, quads);
        MergeQuads(segment.points.Length(), strips);
    }
}

void MetalAreasLoader::StripMaker::MergeQuads(double segmentLength, std::vector<cTMStripData>& strips)
{
    merger.Merge(quads, segmentLength, strips);
    cutter.Reset();
}

// The areas are in ascending order, and so layer by layer.
void MetalAreasLoader::StripMaker::MakeStrips(const cTMSegmentData& segment, std::span<const int> areas,
                                              std::vector<cTMStripData>& strips)
{
    const double length = segment.points.Length();
    for (const int index : areas)
    {
        const cTMOutline& outline = loader.outlines[index];
        if (!slicer.MayReach(outline.GetBox()))
            continue;
        const cTMAreaData& area = context.areas[index];
        // Candidates are merged one layer at a time, so a new layer first finishes the one before.
        if (!quads.empty() && quads.front().layer != area.layer)
            MergeQuads(length, strips);

        // A hole is cut from what its layer has collected so far: with outline 0, hole 1 and
        // island 2, the hole cuts strips of 0, and the island, added later, stays whole. A hole
        // with nothing before it is skipped.
        if (loader.isOutline[index])
            slicer.StripsFromArea(outline, index, area.layer, quads);
        else if (!quads.empty())
        {
            voids.clear();
            slicer.StripsFromArea(outline, index, area.layer, voids);
            cutter.SubtractVoids(quads, voids, context.minAreaLength / length);
        }
    }
    // No change of layer follows the last one, so its candidates are merged here.
    MergeQuads(length, strips);
}
