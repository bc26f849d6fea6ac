/*
 * Tells whether a pad joins copper of its own net and which areas of a net touch a pad or a point.
 * Candidates come by bounding box from the layer's spatial lists and are then tested for net and
 * exact shape.
 */
#include "boarddb/Contacts.h"

#include <algorithm>

namespace boarddb
{
namespace
{

template <class Test>
std::vector<Area*> FindAreas(const Net* net, const Layer& layer, const DB_Box& window, Test test)
{
    if (!net || net->areas.GetCount() == 0)
        return {};
    std::vector<Area*> areas = layer.areas.Find(window);
    std::erase_if(areas, [&](const Area* area) { return area->net != net || !test(area->shape); });
    return areas;
}

bool IsTouchedByPath(const Pad& pad)
{
    const PadStack& stack = *pad.stack;
    return std::ranges::any_of(pad.layer->segments.Find(stack.shape.GetBox()), [&](const Segment* segment) {
        return segment->path->net == stack.net &&
               stack.shape.TouchesStroke(segment->ends.first, segment->ends.second, segment->path->width);
    });
}

} // namespace

bool IsConnected(Pad& pad)
{
    // The first answer is kept in the pad, and paths or areas added later do not change it, so ask
    // only once the net's copper is loaded.
    if (!pad.connected)
        pad.connected = pad.stack->pads.GetCount() == 1 || IsTouchedByPath(pad) || !AreasTouching(pad).empty();
    return *pad.connected;
}

std::vector<Area*> AreasTouching(const Pad& pad)
{
    const PadShape& shape = pad.stack->shape;
    return FindAreas(pad.stack->net, *pad.layer, shape.GetBox(),
                     [&](const DB_GeomGroup& area) { return shape.Touches(area); });
}

std::vector<Area*> AreasAt(SYS_Point point, const Layer& layer, const Net& net)
{
    return FindAreas(&net, layer, Grown({point, point}, kEdgeTolerance),
                     [&](const DB_GeomGroup& area) { return area.Contains(point); });
}

} // namespace boarddb
