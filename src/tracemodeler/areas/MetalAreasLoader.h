#pragma once

#include "tracemodeler/areas/AreaSlicer.h"
#include "tracemodeler/areas/QuadMerger.h"
#include "tracemodeler/areas/Voids.h"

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

    void FindBarePlanes();
    std::vector<Batch> CollectAreas() const;
    void RegisterAreas(const std::vector<Batch>& batches);
    void LoadAreaOutlines();
    void MakeStrips(const Batch& batch);
    void MakeStrips(const cTMSegmentData& segment, std::span<const int> areas);
    // Also forgets the candidates that the cutter knows.
    void MergeQuads(double segmentLength);
    void AddBarePlaneStrips(const cTMSegmentData& segment);

    cTMContext& context;
    // The plane layers on which no area lies: unbroken sheets.
    std::vector<int> barePlanes;
    std::unordered_map<ODB_DRCMetalArea, int> indexOfArea;
    // One for each of the context's areas.
    std::vector<cTMOutline> outlines;
    // Takes the place of an outline that reaches the end of the coordinates.
    cTMCorners endlessOutline;

    cTMAreaSlicer slicer;
    cTMQuadMerger merger;
    cTMVoidCutter cutter;
    std::vector<cQuad> quads;
    std::vector<cQuad> voids;
};
