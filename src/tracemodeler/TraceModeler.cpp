/*
 * Runs the modelling of one e-net: it prepares the graph and the spatial index, fills a fresh
 * context from the settings, lets the context do the work, writes the dumps and post-processes the
 * graph. Graph and index last from run to run until a reset, while the context lives for one run
 * only.
 */
#include "tracemodeler/TraceModeler.h"

#include "host/Units.h"
#include "tracemodeler/context/Context.h"
#include "tracemodeler/dumps/Dumps.h"
#include "tracemodeler/graph/CleanUp.h"

#include <algorithm>
#include <ctime>

namespace
{

// In metres.
constexpr double kShortestMinLength = 10 * kMetersPerMil;

// Shared by all modelers, so the dumps are numbered across them.
int runCounter = 0;

} // namespace

void cTraceModeler::Model(const ODB_DRCENet& net, bool reset)
{
    const std::time_t startTime = std::time(nullptr);
    eNet = net;
    if (reset || !result)
    {
        // The old graph has to go before CreateSpatialIndex replaces the index.
        result.reset();
        CreateSpatialIndex();
        result = std::make_unique<NGraph>();
    }

    cTMContext context;
    context.provider = provider;
    context.tenthMil = context.MilsToDBUnits(0.1);
    context.graph = result.get();
    context.spatialIndex = spatialIndex.get();
    CopySettings(context);
    context.Run(eNet);

    // Written before the post-processing, so the dumps show the graph as it was built.
    WriteDebugDumps({*this, *result, *provider}, "Pre_", ++runCounter, startTime);
    PostProcess(*result, *provider, keepEveryPiece);
}

void cTraceModeler::CreateSpatialIndex()
{
    // Without parameters, the index is a single cell.
    const auto [box, step] = provider->GetKTreeParam().value_or(KTreeParam());
    spatialIndex = std::make_unique<cTMSpatialIndex>(box.min, box.max, step);
}

void cTraceModeler::CopySettings(cTMContext& context) const
{
    context.traceCoupling = ENA_CPL;
    context.selfCoupling = ENA_SEL;
    context.noAreas = !ENA_ARE;
    context.noNonParallel = !ENA_NON;
    context.diffPairs = ENA_DIF;
    context.mergeAdjacent = MER_ADJ;
    context.keepEveryPiece = keepEveryPiece;
    context.couplingDistance = provider->MetersToDBUnits(CPL_DIS);
    context.areaDistance = provider->MetersToDBUnits(ARE_DIS);
    // A minimum below 10 mils is raised to it: 0.0001 becomes 0.000254.
    context.minCouplingLength = std::max(MIN_CPL, kShortestMinLength);
    context.minAreaLength = std::max(MIN_ARE, kShortestMinLength);
    context.verticalLayers = VER_LAY;
    context.horizontalNeighbours = HOR_NEI;
    context.maxCoupled = MAX_CPL;
    context.maxAngle = MAX_ANG;
}
