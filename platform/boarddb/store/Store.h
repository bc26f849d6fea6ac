#pragma once

#include "boarddb/store/BoardRecords.h"
#include "boarddb/store/RuleRecords.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace boarddb
{

struct Checkpoint
{
    long id = 0;
    SYS_String name;
    LinkedSet<Rule> ruleOrder;
    int lastRuleId = 0;
    std::vector<Rule> rules;
    std::vector<Finding> findings;
    std::vector<PinReference> pinReferences;
    std::vector<Attribute> attributes;
};

// All that one database holds.
struct Store
{
    int clearance = 0;
    // Around all areas, centre lines and centres of pads.
    std::optional<DB_Box> extent;
    // The cell of the modeler's index, once the board is loaded.
    int indexStep = 1;
    std::vector<layer_stackup_pars> stackup;
    std::vector<Layer*> metalLayers;
    std::unordered_map<const iBoardNet*, Net*> netsBySource;
    std::unordered_map<const iBoardNetClass*, NetClass*> netClassesBySource;

    Table<Layer> layers;
    Table<Net> nets;
    Table<NetClass> netClasses;
    Table<AssNet> assNets;
    Table<ENet> eNets;
    Table<FromTo> fromTos;
    Table<Comp> comps;
    Table<Pin> pins;
    Table<DiffPinPair> diffPinPairs;
    Table<Via> vias;
    Table<Pad> pads;
    Table<Area> areas;
    Table<MetalArea> metalAreas;
    Table<Blot> blots;
    Table<Path> paths;
    Table<Segment> segments;
    Table<Trace> traces;
    Table<CoupledTrace> coupledTraces;
    Table<RefItem> refItems;
    Table<Graph> graphs;
    Table<GraphNode> graphNodes;
    Table<GraphEdge> graphEdges;
    Table<GraphPort> graphPorts;

    LinkedSet<Rule> ruleOrder;
    int lastRuleId = 0;
    Table<Rule> rules;
    Table<Finding> findings;
    Table<PinReference> pinReferences;
    Table<Attribute> attributes;

    bool undoEnabled = false;
    long lastCheckpointId = 0;
    std::vector<Checkpoint> checkpoints;
};

// Of the default database; null while there is none.
Store* DefaultStore();

} // namespace boarddb
