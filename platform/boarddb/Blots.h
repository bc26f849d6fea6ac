#pragma once

#include "boarddb/store/BoardRecords.h"

namespace boarddb
{

// Unites the net's copper on each layer, and gives each pad its blot. A second call does nothing.
void CreateBlots(Net& net);

} // namespace boarddb
