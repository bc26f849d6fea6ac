#pragma once

#include "boarddb/store/BoardRecords.h"

namespace boarddb
{

// A node is a junction on one layer: path ends, pads and areas that are connected there. Every pin and via is an
// edge with a port on each layer to which it is connected; a series component is one more edge between its pins.
Graph& BuildNetGraph(AssNet& assNet);

} // namespace boarddb
