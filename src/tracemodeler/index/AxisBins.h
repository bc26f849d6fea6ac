#pragma once

#include <array>
#include <cstdint>
#include <span>

// One axis of the spatial index: a row of equal cells, under levels of ever wider, staggered bins.
// The last level is a single bin. Cell -1 holds what lies before the axis, and the last cell what lies beyond it.
class cTMAxisBins
{
public:
    // Bin 0 of a level holds the cells below `offset`, each later one `width` cells.
    struct Level
    {
        std::int64_t binCount = 0;
        std::int64_t firstBin = 0;
        int offset = 0;
        int width = 0;

        std::int64_t BinOf(std::int64_t cell) const;
        bool operator==(const Level&) const = default;
    };

    // Both ends included.
    struct BinRange
    {
        std::int64_t first = 0;
        std::int64_t last = 0;
    };

    cTMAxisBins(int min, int max, int step);

    std::span<const Level> GetLevels() const { return std::span(levels).first(levelCount); }
    std::int64_t GetTotalBins() const { return totalBins; }

    // The finest bin that holds the whole extent.
    std::int64_t FindBin(int lo, int hi) const;
    // The bins of a level in which something that meets the extent may be filed.
    BinRange GetLevelRange(const Level& level, int lo, int hi) const;

private:
    static constexpr int kMaxLevels = 16;

    std::int64_t CellOf(std::int64_t coordinate) const;

    int min;
    int max;
    int step;
    std::int64_t totalBins = 0;
    std::int64_t cellCount;
    int levelCount = 0;
    std::array<Level, kMaxLevels> levels;
};
