#pragma once

#include "tracemodeler/context/Cursors.h"

#include <vector>

// Joins two cross sections end to end.
class SectionJoiner
{
public:
    explicit SectionJoiner(cTMContext& context);

    // The section that replaces both; none, with nothing changed, when their conductors do not match.
    // Of a section shorter than a tenth of a mil, joined to a longer one, the strips do not count.
    int MergeSections(int a, int b);

private:
    using Links = std::vector<cTMLinkData>;

    bool IsShort(int section) const;
    Links ListLinks(int section) const;
    bool ConductorLess(const cTMLinkData& p, const cTMLinkData& q) const;
    bool CanJoinConductors(const cTMLinkData& p, const cTMLinkData& q) const;
    bool CanJoinTraces(const cTMLinkData& p, const cTMLinkData& q) const;
    bool CanJoinStrips(const cTMLinkData& p, const cTMLinkData& q) const;

    cTMContext& context;
    // Sorted.
    std::vector<SYS_Point> padPoints;
};
