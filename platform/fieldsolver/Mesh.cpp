#include "fieldsolver/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace fieldsolver
{
namespace
{

constexpr int kMaxAccuracy = 10;
constexpr double kRefinementPerStep = 0.5;

// A panel's width over its distance from the nearest edge of a trace, where the return current is dense.
constexpr double kNearRatio = 0.4;
// How fast that ratio grows farther out, and up to what.
constexpr double kCoarsening = 0.18;
constexpr double kFarRatio = 1.2;
// At the edge of a strip the density has no bound, so panels shrink to this fraction and grow again by the slope.
constexpr double kEdgeFraction = 0.15;
constexpr double kEdgeSlope = 1.2;
// How much wider the panels are on a strip that another hides from the traces.
constexpr double kShieldedFactor = 4;
constexpr double kMinTracePanels = 3;
constexpr double kMaxTracePanels = 8;

double Square(double value)
{
    return value * value;
}

double DistanceFromCenter(const Strip& trace, const Strip& strip)
{
    const double x = trace.GetCenter();
    return std::sqrt(Square(std::clamp(x, strip.start, strip.end) - x) + Square(strip.depth - trace.depth));
}

// The distance from the traces within which most of the current returns. A strip that fills little of the view
// takes little of it, however near it is.
double GetReach(const CrossSection& section)
{
    double reach = std::numeric_limits<double>::max();
    for (const Strip& trace : section.GetTraces())
    {
        for (const Strip& strip : section.GetReferences())
        {
            const double distance = DistanceFromCenter(trace, strip);
            const bool faces = strip.start < trace.GetCenter() && trace.GetCenter() < strip.end;
            const double own = distance * ((faces ? 1 : 3) + distance / strip.GetWidth());
            reach = std::min(reach, std::max(own, trace.GetWidth() / 2));
        }
    }
    return reach;
}

// Whether `shield` lies across every straight line from the middle of the trace to the strip.
bool Hides(const Strip& shield, const Strip& strip, const Strip& trace)
{
    const double toShield = shield.depth - trace.depth;
    const double toStrip = strip.depth - trace.depth;
    if (toShield * toStrip <= 0 || std::abs(toShield) >= std::abs(toStrip))
        return false;
    const auto project = [&](double x) { return std::lerp(trace.GetCenter(), x, toShield / toStrip); };
    const double margin = std::abs(toShield);
    return shield.start + margin < project(strip.start) && project(strip.end) < shield.end - margin;
}

bool IsShielded(const Strip& strip, const CrossSection& section)
{
    return std::ranges::all_of(section.GetTraces(), [&](const Strip& trace) {
        return std::ranges::any_of(section.GetReferences(),
                                   [&](const Strip& shield) { return Hides(shield, strip, trace); });
    });
}

} // namespace

// The panel width that is wanted at each place of one reference strip.
class Mesh::Grading
{
public:
    Grading(const CrossSection& section, const Strip& strip, double reach, double scale)
        : section(section), strip(strip), reach(reach), scale(scale),
          startWidth(kEdgeFraction * GetInnerWidth(GetDistance(strip.start))),
          endWidth(kEdgeFraction * GetInnerWidth(GetDistance(strip.end)))
    {}

    // From the nearest edge of a trace.
    double GetDistance(double x) const
    {
        double least = std::numeric_limits<double>::max();
        for (const Strip& trace : section.GetTraces())
        {
            const double across = std::min(std::abs(x - trace.start), std::abs(x - trace.end));
            least = std::min(least, Square(across) + Square(strip.depth - trace.depth));
        }
        return std::max(std::sqrt(least), section.GetResolution());
    }

    double GetWidth(double x, double distance) const
    {
        return scale * std::min({GetInnerWidth(distance), startWidth + kEdgeSlope * (x - strip.start),
                                 endWidth + kEdgeSlope * (strip.end - x)});
    }

private:
    double GetInnerWidth(double distance) const
    {
        return distance * std::clamp(kNearRatio * (1 + kCoarsening * (distance / reach - 1)), kNearRatio, kFarRatio);
    }

    const CrossSection& section;
    const Strip& strip;
    double reach;
    double scale;
    double startWidth;
    double endWidth;
};

void Mesh::Build(const CrossSection& section, int accuracy)
{
    panels.clear();
    const double refinement = 1 + kRefinementPerStep * std::clamp(accuracy, 0, kMaxAccuracy);
    const double reach = GetReach(section);

    for (const Strip& trace : section.GetTraces())
    {
        const double count = std::min(kMinTracePanels + 1.5 * trace.GetWidth() / reach, kMaxTracePanels);
        DivideTrace(trace, static_cast<int>(count * refinement));
    }
    for (const Strip& strip : section.GetReferences())
    {
        const double scale = (IsShielded(strip, section) ? kShieldedFactor : 1) / refinement;
        DivideReference(strip, section, Grading(section, strip, reach, scale));
    }
}

// On a strip by itself these panels would carry equal currents.
void Mesh::DivideTrace(const Strip& trace, int count)
{
    double start = trace.start;
    for (int i = 1; i < count; ++i)
    {
        const double end = trace.GetCenter() - trace.GetWidth() / 2 * std::cos(std::numbers::pi * i / count);
        AddPanel(trace, start, end);
        start = end;
    }
    AddPanel(trace, start, trace.end);
}

// The density peaks right under a single trace, so one panel has its centre there.
void Mesh::DivideReference(const Strip& strip, const CrossSection& section, const Grading& grading)
{
    const double foot = section.GetTraces().front().GetCenter();
    if (section.GetTraces().size() == 1 && strip.start < foot && foot < strip.end)
    {
        const double width = grading.GetWidth(foot, grading.GetDistance(foot));
        if (strip.start < foot - width && foot + width < strip.end)
        {
            DivideStretch(strip, strip.start, foot - width / 2, grading);
            AddPanel(strip, foot - width / 2, foot + width / 2);
            DivideStretch(strip, foot + width / 2, strip.end, grading);
            return;
        }
    }
    DivideStretch(strip, strip.start, strip.end, grading);
}

void Mesh::DivideStretch(const Strip& strip, double start, double end, const Grading& grading)
{
    tallies.assign(1, {start, 0});
    AddTallies(start, end, grading);

    const double wanted = tallies.back().count;
    const int count = static_cast<int>(std::ceil(wanted));
    auto tally = tallies.begin();
    for (int i = 1; i < count; ++i)
    {
        const double target = wanted * i / count;
        while (tally[1].count < target)
            ++tally;
        const double fraction = (target - tally[0].count) / (tally[1].count - tally[0].count);
        const double cut = tally[0].position + fraction * (tally[1].position - tally[0].position);
        AddPanel(strip, start, cut);
        start = cut;
    }
    AddPanel(strip, start, end);
}

// Halving treats left and right alike, so a mirrored cross section gets the mirrored panels.
void Mesh::AddTallies(double start, double end, const Grading& grading)
{
    const double middle = (start + end) / 2;
    const double distance = grading.GetDistance(middle);
    const double width = grading.GetWidth(middle, distance);
    if (end - start > std::min(width, distance))
    {
        AddTallies(start, middle, grading);
        AddTallies(middle, end, grading);
    }
    else
        tallies.push_back({end, tallies.back().count + (end - start) / width});
}

void Mesh::AddPanel(const Strip& strip, double start, double end)
{
    panels.push_back({start, end, strip.depth, strip.conductor, strip.signal});
}

} // namespace fieldsolver
