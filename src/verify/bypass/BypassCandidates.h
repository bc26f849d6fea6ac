#pragma once

#include "host/BoardHandles.h"

#include <functional>
#include <vector>

// The places at which one conductor of a candidate touches one blot.
struct BlotContact
{
    ODB_DRCBlot blot;
    // 1 for a capacitor's second pin, and otherwise 0.
    int conductor = 0;
    std::vector<SYS_Point> positions;
    // No position is farther from the centre than the radius.
    SYS_Point center;
    double radius = 0;
};

// Something that joins blots of the supply nets: a via, a through-hole pin or a bypass capacitor.
struct BypassCandidate
{
    // Conductor by conductor.
    std::vector<BlotContact> contacts;
};

// Makes the blots of the supply nets and finds all that joins them. A capacitor's pin also reaches the blots of its
// fan-out vias within `searchDistance`. `checkCancel` is called between the slow steps, and may throw.
std::vector<BypassCandidate> FindBypassCandidates(int searchDistance, const std::function<void()>& checkCancel);
