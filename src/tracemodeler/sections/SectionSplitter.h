#pragma once

#include "tracemodeler/context/Cursors.h"

#include <vector>

// Breaks each cross section that is shorter than the minimum coupling length into one for each of its trace
// pieces. An own piece takes the strips of the section along. A short slice of a pair that runs
// together for longer stays whole: the edges of the areas around a pair do not uncouple it.
class cTMSectionSplitter
{
public:
    explicit cTMSectionSplitter(cTMContext& context) : context(context) {}

    void Run();

private:
    bool IsSliceOfCoupledPair(int section) const;
    void SplitSection(int section);
    int TakeSection();
    void FitStripLink(const cTMLinkData& stripLink, const cTMLinkData& piece, int section);

    cTMContext& context;
    std::vector<int> freeSections;
    // Of the section being split, in the order of its chain.
    std::vector<cTMLinkData> pieces;
    std::vector<cTMLinkData> stripLinks;
};
