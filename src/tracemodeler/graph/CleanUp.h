#pragma once

class NGraph;
class ODB_DRCHighSpeed;

// Takes out of a graph what adds nothing to the model: neighbours that couple to nothing, stubs shorter than
// they are wide, loose nodes, and the parts of supply nets that are away from any coupling.
void PostProcess(NGraph& graph, const ODB_DRCHighSpeed& provider, bool keepStubs);
