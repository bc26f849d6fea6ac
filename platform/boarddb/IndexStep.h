#pragma once

#include "boarddb/store/Store.h"

namespace boarddb
{

// The cell of the grid by which the modeler finds the nodes of a net. It is taken from the segments that are filed
// in it, their lengths and how closely they lie, so that a cell holds a few of them however far the board reaches;
// never coarser than a 64th of the board's extent, and never so fine that a side has more cells than the grid can
// number.
int IndexStep(const Store& store);

} // namespace boarddb
