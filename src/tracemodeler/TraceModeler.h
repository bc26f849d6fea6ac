#pragma once

#include "host/HighSpeed.h"
#include "tracemodeler/Settings.h"
#include "tracemodeler/graph/NetGraph.h"

#include <memory>

class cTMContext;

// Turns an e-net, its differential twin and what couples to them into a net graph.
class cTraceModeler : public cTMSettings
{
public:
    // The provider must outlive the modeler.
    explicit cTraceModeler(ODB_DRCHighSpeed* provider) : provider(provider) {}

    void SetDefaultSettings() { static_cast<cTMSettings&>(*this) = {}; }

    // Without a reset, the run adds to the graph of the runs before it.
    void Model(const ODB_DRCENet& net, bool reset);

    // Null before the first run.
    const NGraph* GetResult() const { return result.get(); }

    // For a caller that lays the model back onto the board: short stubs stay, and so do the pieces that run within
    // an area of their own net.
    bool keepEveryPiece = false;

private:
    void CreateSpatialIndex();
    void CopySettings(cTMContext& context) const;

    ODB_DRCHighSpeed* provider;
    ODB_DRCENet eNet;
    // Before the graph, which must be destroyed first.
    std::unique_ptr<cTMSpatialIndex> spatialIndex;
    std::unique_ptr<NGraph> result;
};
