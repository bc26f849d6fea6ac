#pragma once

#include "tracemodeler/areas/AreaSlicer.h"
#include "tracemodeler/areas/QuadMerger.h"
#include "tracemodeler/areas/Voids.h"

#include <exception>
#include <span>
#include <unordered_map>
#include <vector>

// Describes the metal beside each own segment as strips. The constructor does all the work, and fills the
// context's areas, strips and `segStripStart`.
class MetalAreasLoader
{
public:
    explicit MetalAreasLoader(cTMContext& context);

private:
    // Consecutive segments of one trace, for which the provider is asked at once.
    struct Batch
    {
        int firstSegment = 0;
        int endSegment = 0;
        std::vector<ODB_DRCMetalArea> areas;
    };

    // The strips of the segments of one batch, in their order.
    struct BatchStrips
    {
        // The areas of the batch by their context index, ascending.
        std::vector<int> areas;
        std::vector<cTMStripData> strips;
        // For each segment, the number of strips up to its last.
        std::vector<int> ends;
        std::exception_ptr failure;
    };

    // Makes the strips of one segment after another. It keeps its working storage, and reads only what the loader
    // has gathered, so that several can work side by side.
    class StripMaker
    {
    public:
        explicit StripMaker(const MetalAreasLoader& loader);

        void MakeStrips(const Batch& batch, BatchStrips& result);

    private:
        void MakeStrips(const cTMSegmentData& segment, std::span<const int> areas, std::vector<cTMStripData>& strips);
        // Also forgets the candidates that the cutter knows.
        void MergeQuads(double segmentLength, std::vector<cTMStripData>& strips);
        void AddBarePlaneStrips(const cTMSegmentData& segment, std::vector<cTMStripData>& strips);

        const MetalAreasLoader& loader;
        const cTMContext& context;
        cTMAreaSlicer slicer;
        cTMQuadMerger merger;
        cTMVoidCutter cutter;
        std::vector<cQuad> quads;
        std::vector<cQuad> voids;
    };

    void FindBarePlanes();
    std::vector<Batch> CollectAreas() const;
    void RegisterAreas(const std::vector<Batch>& batches);
    void LoadAreaOutlines();
    // The batches are shared out among threads; each segment's strips depend on nothing but the segment and the
    // areas, so they come out the same in any order, and are stored in the order of the segments.
    void MakeStrips(const std::vector<Batch>& batches);

    cTMContext& context;
    // The plane layers on which no area lies: unbroken sheets.
    std::vector<int> barePlanes;
    std::unordered_map<ODB_DRCMetalArea, int> indexOfArea;
    // One for each of the context's areas.
    std::vector<cTMOutline> outlines;
    std::vector<bool> isOutline;
    // Takes the place of an outline that reaches the end of the coordinates.
    cTMCorners endlessOutline;
};
