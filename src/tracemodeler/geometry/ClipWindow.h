#pragma once

#include "tracemodeler/geometry/Bands.h"

#include <array>
#include <cstddef>

// A convex quadrilateral to which many outlines are clipped. Its inside lies on the left of each side.
class cTMClipWindow
{
public:
    // One bit for each side beyond which something lies wholly.
    using SideBits = unsigned;

    static constexpr std::size_t kSideCount = 4;

    cTMClipWindow() = default;

    explicit cTMClipWindow(const cTMCorners& corners) : corners(corners)
    {
        for (std::size_t i = 0; i < kSideCount; ++i)
            sides[i] = cTMLine::Through(corners[i], corners[(i + 1) % kSideCount]);
    }

    const cTMCorners& GetCorners() const { return corners; }
    const std::array<cTMLine, kSideCount>& GetSides() const { return sides; }

    SideBits Beyond(SYS_Point point, std::size_t side) const { return SideBits{sides[side].Across(point) < 0} << side; }

    SideBits Beyond(const DB_Box& box) const
    {
        const auto beyond = [&](std::size_t side) { return Beyond(LeftmostCorner(box, sides[side]), side); };
        return beyond(0) | beyond(1) | beyond(2) | beyond(3);
    }

    // Whether a side leaves all that lies in the box as it is.
    static bool IsLeftOf(const DB_Box& box, const cTMLine& side)
    {
        return SideOfLine(LeftmostCorner(box, side.Reversed()), side) == SIDE_LEFT;
    }

private:
    static SYS_Point LeftmostCorner(const DB_Box& box, const cTMLine& line)
    {
        return {line.direction.y > 0 ? box.min.x : box.max.x, line.direction.x > 0 ? box.max.y : box.min.y};
    }

    cTMCorners corners;
    std::array<cTMLine, kSideCount> sides;
};
