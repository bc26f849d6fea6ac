#pragma once

class cTMContext;

// An edge for each pin and via of the context's e-nets, with a node on each layer that it connects to.
void AddPadEdges(const cTMContext& context);
