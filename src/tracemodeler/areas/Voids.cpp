#include "tracemodeler/areas/Voids.h"

#include <algorithm>
#include <tuple>

namespace
{

cTMRange CommonRange(const cQuad& a, const cQuad& b)
{
    return {std::max(a.range.start, b.range.start), std::min(a.range.end, b.range.end)};
}

bool Overlap(const cQuad& strip, const cQuad& hole)
{
    const bool areOpposite = (strip.offset > 0 && hole.offset < 0) || (strip.offset < 0 && hole.offset > 0);
    return !areOpposite && strip.width > 0 && CommonRange(strip, hole).Length() > 0 &&
           std::abs(strip.offset - hole.offset) <= (strip.width + hole.width) / 2;
}

// In parameters times database units.
double OverlapArea(const cQuad& strip, const cQuad& hole)
{
    const int shift = strip.offset - hole.offset;
    const int high = std::min(strip.width / 2, shift + hole.width / 2);
    const int low = std::max(-strip.width / 2, shift - hole.width / 2);
    return CommonRange(strip, hole).Length() * (high - low);
}

int OnSideOf(const cQuad& strip, int distance)
{
    return strip.offset < 0 ? -distance : distance;
}

void Narrow(cQuad& strip, const cQuad& hole)
{
    const bool touches = strip.IsUnderSegment();
    strip.width = RoundToInt(strip.width - OverlapArea(strip, hole) / strip.range.Length());
    if (touches)
        strip.offset = OnSideOf(strip, strip.width / 2);
}

void SplitAroundVoid(std::vector<cQuad>& strips, std::size_t index, const cQuad& hole, double minLength)
{
    const cQuad whole = strips[index];
    strips[index].width = 0;
    const auto keep = [&](cTMRange range, int width, int offset) {
        if (width <= 0 || range.Length() <= 0)
            return;
        cQuad& place = strips[index].width == 0 ? strips[index] : strips.emplace_back();
        place = {whole.area, whole.layer, width, offset, range};
    };

    for (const cTMRange rest : {cTMRange{whole.range.start, hole.range.start}, {hole.range.end, whole.range.end}})
    {
        if (rest.Length() >= minLength)
            keep(rest, whole.width, whole.offset);
    }
    keep(CommonRange(whole, hole), whole.width - hole.width, OnSideOf(whole, (whole.width + hole.width) / 2));
}

// The pieces of a hole come in the order in which its outline runs, or in which the segment's ends lie, and a board
// drawn or put down another way changes both. Those that border on the segment split the metal first, so that the
// others narrow only the metal beside them; those narrow it from the segment outward.
std::vector<cQuad> InOrderOfSubtraction(std::span<const cQuad> voids)
{
    std::vector<cQuad> ordered(voids.begin(), voids.end());
    std::ranges::sort(ordered, {}, [](const cQuad& hole) {
        return std::tuple{!hole.IsUnderSegment(),
                          hole.GetClearance(),
                          hole.width,
                          hole.range.Length(),
                          std::min(hole.range.start, 1 - hole.range.end),
                          hole.offset};
    });
    return ordered;
}

} // namespace

void SubtractVoids(std::vector<cQuad>& strips, std::span<const cQuad> voids, double minLength)
{
    for (const cQuad& hole : InOrderOfSubtraction(voids))
    {
        const std::size_t count = strips.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!Overlap(strips[i], hole))
                continue;
            if (strips[i].IsUnderSegment() && hole.IsUnderSegment())
                SplitAroundVoid(strips, i, hole, minLength);
            else
                Narrow(strips[i], hole);
        }
    }
}
