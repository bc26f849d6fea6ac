/*
 * Carries an e-net from the board to a graph: it loads the layers, the net's own segments and the
 * areas, finds couplings and partners, groups them into sections, and then has the graph built.
 * The steps share the context's arrays and build on one another, so their order matters; the own
 * segments, for instance, must be counted before areas are loaded.
 */
#include "tracemodeler/areas/MetalAreasLoader.h"
#include "tracemodeler/builder/GraphBuilder.h"
#include "tracemodeler/context/Cursors.h"
#include "tracemodeler/coupling/CouplingSearch.h"
#include "tracemodeler/coupling/PartnerSearch.h"
#include "tracemodeler/sections/AdjacentSections.h"
#include "tracemodeler/sections/CoupledGroupTable.h"
#include "tracemodeler/sections/NetCompleter.h"
#include "tracemodeler/sections/SectionSplitter.h"

NGraph* cTMContext::Run(const ODB_DRCENet& eNet)
{
    BuildSections(eNet);
    cTMGraphBuilder(*this).Build();
    return graph;
}

void cTMContext::BuildSections(const ODB_DRCENet& eNet)
{
    LoadStackup();
    LoadOwnGeometry(eNet);
    LoadAreas();
    FindCouplings(*this);
    FindDiffPartners(*this);

    CoupledGroupTable groups(*this);
    groups.Build();
    groups.BuildCrossSections();
    CompleteNeighbourNets(*this);
    MeasureSections();
    CollectPadPoints();

    if (mergeAdjacent)
        MergeAdjacentSections(*this);
    cTMSectionSplitter(*this).Run();
    if (mergeAdjacent)
        MergeAdjacentSections(*this);
}

void cTMContext::LoadStackup()
{
    planeLayers.clear();
    for (const layer_stackup_pars& layer : provider->GetStackupLayerPars())
    {
        // Other layer types get no index: a signal layer, one of another type and a plane give
        // {false, true} and a lastLayer of 1. With no layer that counts, lastLayer is -1.
        if (layer.type == STACKUP_PLANE || layer.type == STACKUP_SIGNAL)
            planeLayers.push_back(layer.type == STACKUP_PLANE);
    }
    firstLayer = 0;
    lastLayer = static_cast<int>(planeLayers.size()) - 1;
}

void cTMContext::LoadOwnGeometry(const ODB_DRCENet& eNet)
{
    AddENet(eNet);
    if (const ODB_DRCENet twin = eNetTwins.front(); twin && twin != eNet)
        AddENet(twin);
    ownENetCount = static_cast<int>(eNets.size());

    for (cTMENetRef own(*this); own.Next();)
    {
        for (const cTMSegmentData& segment : ReadSegments(own.GetIndex()))
            cTMSegmentRef(*this).Add(segment);
    }
    // Own segments fill the first ownSegmentCount places, which the area loader relies on.
    ownSegmentCount = static_cast<int>(segments.size());
}

void cTMContext::LoadAreas()
{
    // The strips of segment i run from entry i up to entry i + 1, so zeros throughout mean that no
    // segment has strips.
    segStripStart.assign(ownSegmentCount + 1, 0);
    if (!noAreas)
        const MetalAreasLoader loader(*this);
}

void cTMContext::MeasureSections()
{
    for (cTMSectionData& section : sections)
    {
        if (section.head == kNoIndex)
            continue;
        const cTMSegment& points = links[section.head].points;
        // The head link's length stands for the whole section.
        section.length = provider->Distance_DBUnitsToMeters(points.start, points.end);
    }
}

void cTMContext::CollectPadPoints()
{
    for (const ODB_DRCENet& eNet : eNets)
    {
        for (const ODB_DRCPadStack& pad : provider->GetENetPads(eNet))
            padPoints.push_back(provider->GetPadStackLayersAndCoord(pad).position);
    }
}
