#pragma once

#include "host/RouteHandles.h"

class CDRCManager;
class NGraph;

// Models one electrical net and writes the result into the board database: each stretch of its paths becomes a
// trace of its own with its reference items, and the coupled stretches of a pair are linked.
class CDRCTraceModeler
{
public:
    explicit CDRCTraceModeler(CDRCManager* owner) : owner(owner) {}

    // False, and a broken invariant, for an invalid handle.
    bool SetAssociatedNet(const ODB_DRCAssNet& net);

    // True when the net is modelled, now or earlier; false when there is nothing to model.
    bool CreateTraceModel();

private:
    void UpdateMinPathWidth();
    void StoreModel(const NGraph& model) const;

    ODB_DRCAssNet assNet;
    ODB_DRCNetGraph graph;
    CDRCManager* owner;
    int minPathWidth = 0;
};
