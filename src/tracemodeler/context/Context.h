#pragma once

#include "host/HighSpeed.h"
#include "tracemodeler/geometry/Lines.h"

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class NGraph;
class cTMSpatialIndex;

// The index that refers to nothing.
constexpr int kNoIndex = -1;

// No setting lets a cross section hold more.
constexpr int kMaxConductors = 18;

// A stretch of a segment, as parameters: 0 at its first end point, 1 at its second.
struct cTMRange
{
    double start = 0;
    double end = 1;

    auto operator<=>(const cTMRange&) const = default;

    double Length() const { return end - start; }
};

struct cTMSegmentData
{
    int eNet = kNoIndex;
    ODB_DRCPath trace;
    int layer = 0;
    int width = 0;
    cTMSegment points;
};

// The stretch of a neighbour or partner segment that faces the segment whose entry this is.
struct cTMCoupling
{
    int segment = kNoIndex;
    cTMRange range;
};

// The outline of a metal area, or a hole in one.
struct cTMAreaData
{
    ODB_DRCMetalArea handle;
    int layer = 0;
    int parent = kNoIndex;
};

// A band of metal that runs parallel to an own segment.
struct cTMStripData
{
    static constexpr int kTouchDistance = 3;

    // None for a plane layer without areas.
    int area = kNoIndex;
    int layer = 0;
    int width = 0;
    // Of its centre line, positive on the left of the segment.
    int offset = 0;
    cTMRange range;

    // How far the nearer edge lies from the segment's centre line; negative when the strip reaches across it.
    int GetClearance() const { return std::abs(offset) - width / 2; }

    // Whether the strip begins at the segment's centre line, but for rounding, or reaches across it.
    bool IsUnderSegment() const { return GetClearance() <= kTouchDistance; }
};

// One slice through conductors that run side by side.
struct cTMSectionData
{
    // The first link; none for a free section.
    int head = kNoIndex;
    // In metres.
    double length = 0;
};

enum eTMLinkKind
{
    LINK_SEGMENT = 0,
    LINK_STRIP = 1
};

// One conductor of a cross section.
struct cTMLinkData
{
    eTMLinkKind kind = LINK_SEGMENT;
    // A segment or a strip.
    int target = kNoIndex;
    // The next link of the same section, or the next free link.
    int next = kNoIndex;
    cTMSegment points;
};

// What the steps of one modelling run hand to each other. Records are known by their index; they are appended
// and never removed. Lengths are in database units unless a comment says otherwise.
class cTMContext
{
public:
    // Models the e-net into `graph`, and returns that. A context runs once.
    NGraph* Run(const ODB_DRCENet& eNet);
    // All of a run but the building of the graph.
    void BuildSections(const ODB_DRCENet& eNet);

    // Appends an e-net together with the handle of its differential twin.
    int AddENet(const ODB_DRCENet& eNet);
    // The segments of all the traces of an e-net, as they would be added.
    std::vector<cTMSegmentData> ReadSegments(int eNet) const;
    int NewSection();
    int NewArea(const cTMAreaData& area);
    int NewStrip(const cTMStripData& strip);

    // A free link, with its old contents, if there is one.
    int NewLink();
    // The section's chain goes to the front of the free links.
    void FreeSection(int section);

    // The first segment with these values, whichever end comes first.
    int FindSegment(const ODB_DRCPath& trace, int layer, const cTMSegment& points);
    int FindOrAddSegment(const cTMSegmentData& segment);
    int FindENet(const ODB_DRCENet& eNet) const;

    int MilsToDBUnits(double mils) const;
    double DBUnitsToMeters(int units) const { return provider->DBUnitsToMeters(units); }

    // The layers within `verticalLayers` of a layer.
    int GetWindowStart(int layer) const;
    int GetWindowEnd(int layer) const;

    // Not owned.
    NGraph* graph = nullptr;
    cTMSpatialIndex* spatialIndex = nullptr;
    const ODB_DRCHighSpeed* provider = nullptr;

    // The modelled e-net and its twin are the own e-nets, and come first; so do their segments.
    std::vector<ODB_DRCENet> eNets;
    // Invalid for an e-net without a twin.
    std::vector<ODB_DRCENet> eNetTwins;
    int ownENetCount = -1;
    int ownSegmentCount = -1;
    // The own segments and those that the searches for neighbours and partners added.
    int coupledSegmentCount = -1;
    std::vector<cTMSegmentData> segments;

    // Entries s and s + 1 of a start table enclose the rows of segment s.
    std::vector<int> cplStart;
    std::vector<cTMCoupling> couplings;
    std::vector<int> diffStart;
    std::vector<cTMCoupling> diffPartners;
    std::vector<int> segStripStart;
    // Behind those of the own segments follow the strips that single cross sections have of their own.
    std::vector<cTMStripData> strips;

    std::vector<cTMAreaData> areas;
    std::vector<cTMSectionData> sections;
    std::vector<cTMLinkData> links;
    int freeLink = kNoIndex;
    // The pins and vias of all the e-nets.
    std::vector<SYS_Point> padPoints;

    // The modeler's settings for this run, which cTraceModeler::CopySettings sets. Two of them say the opposite of
    // the setting that they come from: noNonParallel is !ENA_NON, and noAreas is !ENA_ARE.
    // These two are in metres.
    double minCouplingLength = 0;
    double minAreaLength = 0;
    int verticalLayers = 1;
    int couplingDistance = 0;
    int areaDistance = 0;
    int horizontalNeighbours = 0;
    // In degrees.
    int maxAngle = 35;
    int maxCoupled = 0;
    bool noNonParallel = true;
    bool selfCoupling = true;
    bool traceCoupling = true;
    bool noAreas = true;
    bool diffPairs = false;
    bool mergeAdjacent = true;
    bool keepEveryPiece = false;
    // The smallest length that counts.
    int tenthMil = 0;

    // For each metal layer, whether it is a plane layer.
    std::vector<bool> planeLayers;
    int firstLayer = 0;
    int lastLayer = 0;

private:
    void LoadStackup();
    void LoadOwnGeometry(const ODB_DRCENet& eNet);
    void LoadAreas();
    void MeasureSections();
    void CollectPadPoints();

    using SegmentKey = std::tuple<std::uint64_t, int, cTMSegment>;

    // Holds the first `indexedSegmentCount` segments.
    std::map<SegmentKey, int> segmentIndex;
    int indexedSegmentCount = 0;
};
