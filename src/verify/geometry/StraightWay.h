#pragma once

#include "host/BoardHandles.h"

// Whether both points lie on the copper, and the straight way between them needs no sideways detour of more than
// `limit` around the holes and notches that it meets. All in database units.
bool IsStraightPathInBlot(const ODB_DRCBlot& blot, SYS_Point a, SYS_Point b, int limit);
bool IsStraightPathInArea(const ODB_DRCArea& area, SYS_Point a, SYS_Point b, int limit);
