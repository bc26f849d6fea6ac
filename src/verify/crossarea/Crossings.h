#pragma once

#include "verify/crossarea/Runs.h"

// Where a route leaves its reference area. The three searches go in this order over the same runs, and each leaves
// to the next only what it has not accounted for. Lengths are in metres, layers are stack-up indexes.

// The route leaves an area and comes back to it.
struct AreaCutoutCrossing
{
    CrossAreaStep from;
    CrossAreaStep to;
    int layerIndex = -1;
    ODB_DRCArea area;
};

// The route leaves an area and reaches another.
struct AreaGapCrossing
{
    CrossAreaStep from;
    CrossAreaStep to;
    int layerIndex = -1;
    ODB_DRCArea areaLeft;
    ODB_DRCArea areaReached;
};

// Two runs meet that have different references.
struct AreaOutlineCrossing
{
    CrossAreaStep step;
    ODB_DRCArea areas[2];
    int referenceIndexes[2] = {-1, -1};
};

// Heals every cutout of up to `voidSize` in the runs, and returns those that force a detour beyond `obstacleSize`.
std::vector<AreaCutoutCrossing> FindCutouts(Runs& runs, double voidSize, double obstacleSize, eSide side);

// The far side of a gap begins within `gapWidth` and is longer than `referenceLength`.
std::vector<AreaGapCrossing> FindGaps(Runs& runs, double gapWidth, double referenceLength, eSide side);

std::vector<AreaOutlineCrossing> FindOutlines(Runs& runs);
