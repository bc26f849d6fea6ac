#pragma once

#include "boarddb/store/BoardRecords.h"

#include <vector>

// Which pieces of a net's copper touch.
namespace boarddb
{

// A surface pad always is; another one when a path or an area of its net touches it.
bool IsConnected(Pad& pad);

std::vector<Area*> AreasTouching(const Pad& pad);
std::vector<Area*> AreasAt(SYS_Point point, const Layer& layer, const Net& net);

} // namespace boarddb
