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

    // True when the net is modelled, now or earlier; false when there is nothing to model, or when not one of its
    // traces could be given the model's references.
    bool CreateTraceModel();

private:
    void UpdateMinPathWidth();
    // False when no trace was stored.
    bool StoreModel(const NGraph& model) const;

    ODB_DRCAssNet assNet;
    ODB_DRCNetGraph graph;
    CDRCManager* owner;
    int minPathWidth = 0;
};
