#pragma once

#include "tracemodeler/context/Context.h"

#include <set>
#include <span>
#include <utility>
#include <vector>

// Gives a cross section of its own to each stretch of the segment that none of `pieces` covers.
void FillSectionGaps(cTMContext& context, int segment, std::vector<cTMSegment> pieces);

// Adds the segments of a neighbour e-net that no search has found, with one cross section each. The constructor
// does all the work.
class cTMNetCompleter
{
public:
    cTMNetCompleter(cTMContext& context, int eNet, std::span<const int> coupledSegments);

private:
    void AddMissingSegments(int eNet);
    void AddSectionsForNewSegments();

    cTMContext& context;
    int firstNewSegment;
    // The layers and ordered ends of the e-net's coupled segments.
    std::set<std::pair<int, cTMSegment>> listed;
};

// Sees to it that the cross sections cover every neighbour e-net wholly.
void CompleteNeighbourNets(cTMContext& context);
