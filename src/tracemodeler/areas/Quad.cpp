#include "tracemodeler/areas/Quad.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr double kEqualDistance = 4;
constexpr int kOnLineDistance = 2;
// A cut whose points are rounded leaves slivers narrower than this.
constexpr double kSliverWidth = 2;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// In the measure of cTMLine::Along.
cTMRange ExtentAlong(const cTMLine& line, cTMRing piece)
{
    cTMRange extent{kInfinity, -kInfinity};
    for (const SYS_Point point : piece)
    {
        const double along = line.Along(point);
        extent = {std::min(extent.start, along), std::max(extent.end, along)};
    }
    return extent;
}

std::size_t Neighbour(cTMRing piece, std::size_t index, int step)
{
    if (step > 0)
        return index + 1 == piece.size() ? 0 : index + 1;
    return (index == 0 ? piece.size() : index) - 1;
}

// Where a cut runs within a unit of an edge, it can leave a sliver beside it, whose tip lies at the same end of the
// piece and may come nearer to the line. From a corner the ring goes on, a `step` at a time, along the piece; from
// the tip of a sliver it goes back across the segment, along the end.
bool IsTipOfSliver(const cQuadFrame& frame, cTMRing piece, std::size_t tip, int step)
{
    for (std::size_t next = Neighbour(piece, tip, step); next != tip; next = Neighbour(piece, next, step))
    {
        if (const cTMVector edge = cTMVector::Between(piece[tip], piece[next]);
            edge.Dot(edge) > kEqualDistance * kEqualDistance)
            return std::abs(frame.line.Along(piece[next]) - frame.line.Along(piece[tip])) <=
                   kSliverWidth * frame.length;
    }
    return false;
}

// Of the points at one end of the piece, the one nearest to the line that is not the tip of a sliver.
std::size_t FindCorner(const cQuadFrame& frame, cTMRing piece, double along, int step)
{
    // The end may lie a whole tolerance from the break that stands for it, and is rounded on top of that.
    const double tolerance = 2 * frame.paramTolerance * frame.length * frame.length;
    const auto isAtEnd = [&](std::size_t i) { return std::abs(frame.line.Along(piece[i]) - along) <= tolerance; };

    // Mostly the nearest point of all, the first of equals, is no tip, and so the corner.
    std::size_t nearestPoint = 0;
    double nearestPointAcross = kInfinity;
    for (std::size_t i = 0; i < piece.size(); ++i)
    {
        if (!isAtEnd(i))
            continue;
        if (const double across = std::abs(frame.line.Across(piece[i])); across < nearestPointAcross)
        {
            nearestPointAcross = across;
            nearestPoint = i;
        }
    }
    if (nearestPointAcross == kInfinity || !IsTipOfSliver(frame, piece, nearestPoint, step))
        return nearestPoint;

    std::size_t corner = 0;
    double nearest = kInfinity;
    // A piece that is all sliver has no corner but its nearest point.
    std::size_t nearestTip = 0;
    double nearestTipAcross = kInfinity;
    for (std::size_t i = 0; i < piece.size(); ++i)
    {
        if (!isAtEnd(i))
            continue;
        const double across = std::abs(frame.line.Across(piece[i]));
        if (across >= nearest)
            continue;
        if (!IsTipOfSliver(frame, piece, i, step))
        {
            nearest = across;
            corner = i;
        }
        else if (across < nearestTipAcross)
        {
            nearestTipAcross = across;
            nearestTip = i;
        }
    }
    return nearest < kInfinity ? corner : nearestTip;
}

// The mean distance, positive on the left, of the vertices that the piece turns to the segment.
int SignedOffset(const cQuadFrame& frame, cTMRing piece, eTMSide side, cTMRange extent)
{
    std::size_t index = FindCorner(frame, piece, side == SIDE_LEFT ? extent.start : extent.end, 1);
    const std::size_t last = FindCorner(frame, piece, side == SIDE_LEFT ? extent.end : extent.start, -1);
    double sum = frame.line.Across(piece[index]);
    int count = 1;
    while (index != last)
    {
        const SYS_Point previous = piece[index];
        index = index + 1 == piece.size() ? 0 : index + 1;
        // Two cuts through one place can leave two vertices there, which must not count twice.
        if (const cTMVector edge = cTMVector::Between(previous, piece[index]);
            edge.Dot(edge) > kEqualDistance * kEqualDistance)
        {
            sum += frame.line.Across(piece[index]);
            ++count;
        }
    }
    return RoundToInt(sum / (count * frame.length));
}

} // namespace

cQuadFrame::cQuadFrame(const cTMSegment& segment)
    : segment(segment), line(segment.Line()), length(segment.Length()),
      paramTolerance(std::max(kGeometryTolerance, kEqualDistance / length))
{}

cQuad CreateQuad(const cQuadFrame& frame, cTMRing piece, eTMSide side)
{
    if (piece.empty())
        throw cQuadException("MetalAreasLoader::CreateQuad: invalid polygon data");

    const cTMRange extent = ExtentAlong(frame.line, piece);
    const double first = extent.start / (frame.length * frame.length);
    const double last = extent.end / (frame.length * frame.length);

    cQuad quad;
    quad.range = {first < frame.paramTolerance ? 0 : first, last > 1 - frame.paramTolerance ? 1 : last};
    quad.width = RoundToInt(std::abs(SignedArea(piece)) / (frame.length * quad.range.Length()));

    const int nearEdge = std::abs(SignedOffset(frame, piece, side, extent));
    const int distance = (nearEdge <= kOnLineDistance ? 0 : nearEdge) + quad.width / 2;
    quad.offset = side == SIDE_LEFT ? distance : -distance;
    return quad;
}
