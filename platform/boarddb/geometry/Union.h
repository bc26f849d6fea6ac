#pragma once

#include "boarddb/geometry/Shape.h"

#include <vector>

namespace boarddb
{

// The connected pieces of all that the shapes and the counter-clockwise polygons cover.
std::vector<DB_GeomGroup> Unite(std::span<const DB_GeomGroup* const> shapes, std::span<const Polygon> polygons);

} // namespace boarddb
