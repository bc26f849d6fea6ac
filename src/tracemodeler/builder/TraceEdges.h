#pragma once

class cTMContext;

// An edge for each cross section that has a piece of a trace, with its conductors laid out.
void AddTraceEdges(cTMContext& context);
