/*
 * Turns an extent on one axis into the number of the bin to file it in, and a window into the bins
 * to search on each level. Bin numbers run on from one level to the next, so a number alone
 * identifies level and bin.
 */
#include "tracemodeler/index/AxisBins.h"

std::int64_t cTMAxisBins::Level::BinOf(std::int64_t cell) const
{
    return binCount == 1 || cell < offset ? firstBin : firstBin + (cell - offset) / width + 1;
}

cTMAxisBins::cTMAxisBins(int min, int max, int step)
    : min(min), max(max), step(step), cellCount((std::int64_t{max} - min) / step + 1)
{
    for (bool isLast = false; !isLast; ++levelCount)
    {
        Level& level = levels[levelCount];
        level.firstBin = totalBins;
        // Level 0 has offset 0 and width 2, level 1 has 1 and 4, level 2 has 3 and 8. The stagger
        // lets cells 1 and 2, which level 0 parts, share a bin of level 1.
        level.offset = (1 << levelCount) - 1;
        level.width = 2 << levelCount;
        isLast = level.offset >= cellCount || levelCount + 1 == kMaxLevels;
        level.binCount = isLast ? 1 : (cellCount - level.offset) / level.width + 2;
        totalBins += level.binCount;
    }
}

std::int64_t cTMAxisBins::FindBin(int lo, int hi) const
{
    const std::int64_t firstCell = CellOf(lo);
    // An extent that ends on the lower bound counts as lying before the axis. A window that starts
    // there still reaches it, because GetLevelRange steps back by one unit.
    const std::int64_t lastCell = hi <= min ? -1 : CellOf(hi);
    for (const Level& level : GetLevels())
    {
        if (lastCell < level.offset)
            return level.firstBin;
        if (const std::int64_t bin = level.BinOf(firstCell); level.BinOf(lastCell) <= bin)
            return bin;
    }
    return totalBins - 1;
}

cTMAxisBins::BinRange cTMAxisBins::GetLevelRange(const Level& level, int lo, int hi) const
{
    // An edge that lies on a cell boundary also takes the cell before it.
    const std::int64_t firstCell = lo >= max ? cellCount : CellOf(std::int64_t{lo} - 1);
    return {level.BinOf(firstCell), level.BinOf(CellOf(hi))};
}

std::int64_t cTMAxisBins::CellOf(std::int64_t coordinate) const
{
    if (coordinate < min)
        return -1;
    return coordinate < max ? (coordinate - min) / step : cellCount;
}
