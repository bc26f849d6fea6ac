/*
 * Turns the layers and conductors of a cross section into flat strips, each at the mid-depth of
 * its layer. Build checks the input, then has Measure set the layer depths and the extent, from
 * which the resolution for later comparisons follows. Traces enter the list first and are parted
 * if they collide; references come after them, cut around what is already there. This order
 * matters, because the traces are later found as the first traceCount entries.
 */
#include "fieldsolver/Strips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fieldsolver
{
namespace
{

// What is left free beside a trace, as a fraction of its width. Copper that touched it would short it.
constexpr double kTraceClearance = 0.02;

bool IsLength(float value)
{
    return std::isfinite(value) && value >= 0;
}

bool IsUsable(const FS_Conductor& conductor, const FS_Input& input)
{
    // The range of the layer number is tested first, since the next test uses it as an index. Only
    // a reference may have no width, and Build then passes over it.
    return conductor.layerNumber >= 1 && conductor.layerNumber <= std::ssize(input.layers) &&
           input.layers[conductor.layerNumber - 1].kind == FS_LAYER_METAL && std::isfinite(conductor.offset) &&
           IsLength(conductor.width) && (conductor.width > 0 || conductor.signal == FS_REFERENCE);
}

bool IsUsable(const FS_Input& input)
{
    const auto count = [&](eFSSignal signal) {
        return std::ranges::count(input.conductors, signal, &FS_Conductor::signal);
    };
    return std::ranges::all_of(input.layers, IsLength, &FS_Layer::thickness) &&
           std::ranges::all_of(input.conductors, [&](const FS_Conductor& each) { return IsUsable(each, input); }) &&
           count(FS_FIRST_TRACE) == 1 && count(FS_SECOND_TRACE) <= 1;
}

// Traces that touch or overlap are parted in the middle of what they share.
void Separate(Strip& first, Strip& second)
{
    Strip& left = first.GetCenter() <= second.GetCenter() ? first : second;
    Strip& right = &left == &first ? second : first;
    // With left from 0 to 10 and right from 8 to 20, the middle is 9 and the clearance 0.2, which
    // gives 0 to 8.9 and 9.1 to 20. Traces that are farther apart keep their edges, as min and max
    // can only shorten them.
    const double middle = (std::max(left.start, right.start) + std::min(left.end, right.end)) / 2;
    const double clearance = kTraceClearance * std::min(left.GetWidth(), right.GetWidth());
    left.end = std::min(left.end, middle - clearance / 2);
    right.start = std::max(right.start, middle + clearance / 2);
}

} // namespace

bool CrossSection::Build(const FS_Input& input)
{
    strips.clear();
    if (!IsUsable(input))
        return false;
    Measure(input);

    const int count = static_cast<int>(input.conductors.size());
    for (int i = 0; i < count; ++i)
    {
        if (input.conductors[i].signal != FS_REFERENCE)
            strips.push_back(MakeStrip(input, i));
    }
    traceCount = strips.size();
    if (traceCount == 2 && AreLevel(strips[0], strips[1]))
        Separate(strips[0], strips[1]);

    for (int i = 0; i < count; ++i)
    {
        if (input.conductors[i].signal == FS_REFERENCE && input.conductors[i].width > 0)
            AddUncovered(MakeStrip(input, i), 0);
    }
    // Also false when no reference copper is left beside the traces.
    return strips.size() > traceCount;
}

void CrossSection::Measure(const FS_Input& input)
{
    layerDepths.clear();
    double depth = 0;
    for (const FS_Layer& layer : input.layers)
    {
        layerDepths.push_back(depth + layer.thickness / 2.0);
        depth += layer.thickness;
    }

    double left = std::numeric_limits<double>::max();
    double right = -left;
    for (const FS_Conductor& conductor : input.conductors)
    {
        left = std::min(left, conductor.offset - conductor.width / 2.0);
        right = std::max(right, conductor.offset + conductor.width / 2.0);
    }
    // Breadth plus depth is never less than the diagonal. The breadth is stretched to take in
    // offset 0.
    extent = std::max(right, 0.0) - std::min(left, 0.0) + depth;
}

Strip CrossSection::MakeStrip(const FS_Input& input, int index) const
{
    const auto& [layerNumber, offset, width, signal] = input.conductors[index];
    const double half = std::max(width / 2.0, GetResolution());
    return {offset - half, offset + half, layerDepths[layerNumber - 1], index, signal};
}

bool CrossSection::AreLevel(const Strip& a, const Strip& b) const
{
    return std::abs(a.depth - b.depth) <= GetResolution();
}

// Adds what the strips from `firstCover` on leave of a strip, from left to right.
void CrossSection::AddUncovered(const Strip& strip, std::size_t firstCover)
{
    // Drops slivers, and also the piece of negative width that remains where a cover reaches past
    // an end of the strip.
    if (strip.GetWidth() < GetResolution())
        return;
    for (std::size_t i = firstCover; i < strips.size(); ++i)
    {
        const Strip cover = strips[i];
        const double clearance = cover.signal == FS_REFERENCE ? 0 : kTraceClearance * cover.GetWidth();
        if (!AreLevel(cover, strip) || cover.start - clearance >= strip.end || cover.end + clearance <= strip.start)
            continue;

        Strip left = strip;
        Strip right = strip;
        left.end = cover.start - clearance;
        right.start = cover.end + clearance;
        // Neither piece can meet the covers up to i, so both go on from the next. A reference from
        // 0 to 100 over a trace from 40 to 50 leaves 0 to 39.8 and 50.2 to 100.
        AddUncovered(left, i + 1);
        AddUncovered(right, i + 1);
        return;
    }
    strips.push_back(strip);
}

} // namespace fieldsolver
