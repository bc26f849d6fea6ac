#include "tracemodeler/areas/Voids.h"

#include <algorithm>
#include <cmath>
#include <limits>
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
// A single hole is its own order.
std::span<const cQuad> InOrderOfSubtraction(std::span<const cQuad> voids, std::vector<cQuad>& ordered)
{
    if (voids.size() < 2)
        return voids;
    ordered.assign(voids.begin(), voids.end());
    std::ranges::stable_sort(ordered, {}, [](const cQuad& hole) {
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

void cTMVoidCutter::SubtractVoids(std::vector<cQuad>& strips, std::span<const cQuad> voids, double minLength)
{
    if (strips.size() < hasChanged.size())
        Reset();
    for (const cQuad& hole : InOrderOfSubtraction(voids, ordered))
    {
        // Few are quicker walked than followed.
        const bool isFollowed = !hasChanged.empty() || strips.size() >= kFewStrips;
        const std::size_t count = isFollowed ? FindNear(strips, hole).size() : strips.size();
        for (std::size_t k = 0; k < count; ++k)
        {
            const std::size_t i = isFollowed ? near[k] : k;
            if (!Overlap(strips[i], hole))
                continue;
            if (strips[i].IsUnderSegment() && hole.IsUnderSegment())
                SplitAroundVoid(strips, i, hole, minLength);
            else
                Narrow(strips[i], hole);
            if (isFollowed)
                MarkChanged(i);
        }
    }
}

void cTMVoidCutter::Reset()
{
    sorted.clear();
    changed.clear();
    hasChanged.clear();
}

// Sorting again costs as much as the walks over the changed candidates that it saves.
const std::vector<std::size_t>& cTMVoidCutter::FindNear(const std::vector<cQuad>& strips, const cQuad& hole)
{
    for (std::size_t strip = hasChanged.size(); strip < strips.size(); ++strip)
    {
        hasChanged.push_back(false);
        MarkChanged(strip);
    }
    if (changed.size() > 16 + 2 * std::sqrt(static_cast<double>(sorted.size())))
        Sort(strips);

    // A hole shares a stretch with a candidate that starts before the hole ends and ends after it starts.
    near.clear();
    for (const std::size_t strip : changed)
    {
        if (strips[strip].range.start < hole.range.end && hole.range.start < strips[strip].range.end)
            near.push_back(strip);
    }
    auto at = std::lower_bound(sorted.begin(), sorted.end(), hole.range.end,
                               [](const Entry& entry, double end) { return entry.start < end; });
    while (at != sorted.begin() && (--at)->reach > hole.range.start)
    {
        if (at->end > hole.range.start && !hasChanged[at->strip])
            near.push_back(at->strip);
    }
    std::sort(near.begin(), near.end());
    return near;
}

// The entries of the candidates that have not changed stay in their order; those of the others are sorted anew and
// merged in.
void cTMVoidCutter::Sort(const std::vector<cQuad>& strips)
{
    std::erase_if(sorted, [this](const Entry& entry) { return hasChanged[entry.strip]; });
    const auto firstNew = static_cast<std::ptrdiff_t>(sorted.size());
    for (const std::size_t strip : changed)
    {
        const cTMRange range = strips[strip].range;
        if (!std::isnan(range.start) && !std::isnan(range.end))
            sorted.push_back({range.start, range.end, 0, strip});
        hasChanged[strip] = false;
    }
    changed.clear();
    const auto byStart = [](const Entry& a, const Entry& b) { return a.start < b.start; };
    std::sort(sorted.begin() + firstNew, sorted.end(), byStart);
    std::inplace_merge(sorted.begin(), sorted.begin() + firstNew, sorted.end(), byStart);
    double reach = -std::numeric_limits<double>::infinity();
    for (Entry& entry : sorted)
        entry.reach = reach = std::max(reach, entry.end);
}

void cTMVoidCutter::MarkChanged(std::size_t strip)
{
    if (!hasChanged[strip])
        changed.push_back(strip);
    hasChanged[strip] = true;
}
