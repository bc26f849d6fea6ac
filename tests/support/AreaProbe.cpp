/*
 * Finds the area over or under a point by testing the layers one after another, and measures how
 * near the point is to the edges of areas. The constructor copies the layers and areas and sorts
 * the edges into square cells, so Probe sees the database as it was then and measures only the
 * edges listed in one cell per layer.
 */
#include "support/AreaProbe.h"

#include "host/Ranges.h"
#include "host/Units.h"

#include <algorithm>

namespace
{

constexpr int kMillimetre = ToUnits(0.001);
constexpr int kCellSize = 4 * kMillimetre;

int CellOf(int coordinate)
{
    // Rounds down, since a plain cast would round towards zero and put both sides of the origin
    // into cell 0.
    return static_cast<int>(std::floor(static_cast<double>(coordinate) / kCellSize));
}

double DistanceToEdge(SYS_Point point, SYS_Point a, SYS_Point b)
{
    const std::int64_t along = (b - a).ScalarProduct(point - a);
    // The nearest point is an end of the edge. An edge of no length also leaves here, with along
    // at 0, before the division by its length. From (0,0) to (10,0), the point (3,4) has along 30
    // of 100 and gets 40 / 10 = 4.
    if (along <= 0 || along >= (b - a).ScalarProduct(b - a))
        return std::min(Distance(point, a), Distance(point, b));
    return static_cast<double>(std::abs((b - a).VectorProduct(point - a))) / Distance(a, b);
}

} // namespace

AreaProbe::AreaProbe() : layers(All<ODB_DRCLayer>().ToVector()), areas(layers.size())
{
    for (const ODB_DRCArea& area : All<ODB_DRCArea>())
    {
        areas[area.GetLayer().GetStackupIndex()].push_back(area);
        for (const auto& [vertices, flags] : GetContours(area.GetGeometry()))
            for (std::size_t i = 0; i < vertices.size(); ++i)
                AddEdge({vertices[i], vertices[(i + 1) % vertices.size()], area});
    }
}

AreaProbe::Answer AreaProbe::Probe(SYS_Point point, const ODB_DRCLayer& from, eSide side) const
{
    const int step = side == SIDE_TOP ? -1 : 1;
    Answer answer;
    // Starts one layer beyond the given one, which is itself not searched.
    for (int layer = from.GetStackupIndex() + step; layer >= 0 && layer < std::ssize(layers); layer += step)
    {
        ProbeLayer(point, layer, answer);
        if (answer.area || (areas[layer].empty() && layers[layer].GetLayerType() == LAYER_PLANE))
            break;
    }
    return answer;
}

void AreaProbe::AddEdge(const Edge& edge)
{
    const auto [left, right] = std::minmax(edge.a.x, edge.b.x);
    const auto [bottom, top] = std::minmax(edge.a.y, edge.b.y);
    // The margin of a millimetre puts an edge into each cell from which a point could be that
    // near, so ProbeLayer needs no neighbouring cells. Farther edges may be absent, which is why
    // the distances stop at 1.
    for (int x = CellOf(left - kMillimetre); x <= CellOf(right + kMillimetre); ++x)
        for (int y = CellOf(bottom - kMillimetre); y <= CellOf(top + kMillimetre); ++y)
            cells[{edge.area.GetLayer().GetStackupIndex(), x, y}].push_back(edge);
}

void AreaProbe::ProbeLayer(SYS_Point point, int layer, Answer& answer) const
{
    for (const ODB_DRCArea& area : areas[layer])
        if (!answer.area && CAreaProcessorEx::IsPointInsideGroup(point, area.GetGeometry()))
            answer.area = area;

    const auto cell = cells.find({layer, CellOf(point.x), CellOf(point.y)});
    if (cell == cells.end())
        return;
    for (const Edge& edge : cell->second)
    {
        const double distance = DistanceToEdge(point, edge.a, edge.b) / kMillimetre;
        // The answer is carried from layer to layer, so this keeps the least distance over those
        // passed so far.
        answer.toAnyEdge = std::min(answer.toAnyEdge, distance);
        if (edge.area == answer.area)
            answer.toOwnEdge = std::min(answer.toOwnEdge, distance);
    }
}

SYS_Point MidpointOf(const ODB_DRCTrace& trace)
{
    return Centroid(trace.GetEnd(END_START), trace.GetEnd(END_FINISH));
}

double LengthOf(const ODB_DRCTrace& trace)
{
    return Distance(trace.GetEnd(END_START), trace.GetEnd(END_FINISH)) / kMillimetre;
}
