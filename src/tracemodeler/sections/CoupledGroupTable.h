#pragma once

#include "tracemodeler/sections/CoupledGroup.h"

#include <vector>

// Gathers the segments of a context that run side by side into groups, and cuts those into cross sections.
class CoupledGroupTable
{
public:
    explicit CoupledGroupTable(cTMContext& context) : context(context) {}

    // The searches for neighbours and partners must be done.
    void Build();
    void BuildCrossSections();

private:
    void SplitByDirection();

    cTMContext& context;
    std::vector<CoupledGroup> groups;
};
