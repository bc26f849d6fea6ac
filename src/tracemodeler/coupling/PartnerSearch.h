#pragma once

#include "tracemodeler/context/Context.h"

#include <vector>

// A stretch of a segment of the twin e-net that faces the segment being searched.
struct cTMPartnerRecord
{
    int segment = kNoIndex;
    cTMRange range;
    // Its mean distance from the searched segment's line, signed.
    double offset = 0;
    int layer = 0;
};

// Where two ranges on one layer overlap, the record that lies nearer keeps the overlap.
void ResolvePartnerOverlaps(std::vector<cTMPartnerRecord>& records);

// Lists all the segments of the neighbours that belong to differential pairs, and fills the partner entries of
// every segment.
void FindDiffPartners(cTMContext& context);
