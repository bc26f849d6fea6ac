#pragma once

#include "fieldsolver/FieldSolver.h"
#include "host/RouteHandles.h"

#include <array>
#include <optional>
#include <vector>

// One reference strip of a trace or a pair.
struct FSReferenceItem
{
    // As each trace of a pair has it; a single trace has only the first.
    std::array<ODB_DRCTraceRefItem, 2> refItems;
    ODB_DRCLayer layer;
    // In metres, from the trace or from the middle of the pair to the strip's centre.
    double horizontalDistance = 0;
    double width = 0;
};

// The cross section of a trace or a pair as the field solver takes it, and the way back to the database.
class FSInputData
{
public:
    // Both answer false when there is no reference strip.
    bool BuildTraceInput(const ODB_DRCTrace& trace);
    bool BuildDiffPairInput(const std::array<ODB_DRCTrace, 2>& traces);

    const FS_Input& GetSolverInput() const { return fsInput; }

    // Of the strip that a piece of the solution stands for.
    std::optional<std::size_t> FindReferenceIndex(const FS_Object& piece) const;
    const ODB_DRCTraceRefItem& GetRefItem(std::size_t index, int side) const
    {
        return references[index].refItems[side];
    }

private:
    void CollectReferenceItems(const ODB_DRCTrace& trace);
    void CollectPairReferenceItems(const std::array<ODB_DRCTrace, 2>& traces);
    void BuildLayerStack(const ODB_DRCLayer& traceLayer);
    int FindLayerMapKey(const ODB_DRCLayer& layer) const;
    void AddConductor(const ODB_DRCLayer& layer, double offset, double width, eFSSignal signal);
    void AddReferenceConductors();

    FS_Input fsInput;
    std::vector<FSReferenceItem> references;
    // The metal layer at each position of the solver's stack; invalid at a dielectric.
    std::vector<ODB_DRCLayer> layerMap;
};

// -1 when the two traces of a pair run against each other, so that left for one is right for the other; else 1.
int GetPairOrientation(const std::array<ODB_DRCTrace, 2>& traces);
