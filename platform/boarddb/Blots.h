#pragma once

#include "boarddb/store/BoardRecords.h"

namespace boarddb
{

struct Store;

// Unites the net's copper on each layer, and gives each pad its blot. A second call does nothing.
void CreateBlots(Net& net);

// Starts uniting, on another thread, the copper of the supply nets that have areas, whose blots are asked for when
// pins are bypassed. CreateBlots takes what is done, and waits for what is not. The copper must not change.
void UniteSupplyCopperAhead(Store& store);

} // namespace boarddb
