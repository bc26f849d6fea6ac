#pragma once

class cTMContext;

// The nodes of a signal net that lie in one area of that net, or in areas that touch, become one node.
void MergeAreaNodes(const cTMContext& context);
