/*
 * Turns a board's copper into polygons and discs in millimetres, so that painting needs no further
 * look at the board. The constructor first makes a layer of shapes for each metal layer, keeping
 * the board's order, and then colours these in a second pass. Each shape carries its net's number
 * and its own bounds, by which a painter can skip what is out of view. The bounds of areas, tracks
 * and pads add up to those of the whole artwork.
 */
#include "app/view/Artwork.h"

#include "host/Units.h"

#include <algorithm>
#include <array>

namespace
{

constexpr QRgb kTopColor = 0xf0785a;
constexpr QRgb kBottomColor = 0x5aaaff;
constexpr std::array<QRgb, 6> kInnerColors = {0x2fbf7f, 0x7a86f2, 0xd9b44a, 0x45c4d6, 0xdd7fb5, 0x9cc45a};

double InMillimeters(int units)
{
    return ToMeters(units) * kMillimetersPerMeter;
}

QPointF InMillimeters(SYS_Point point)
{
    return {InMillimeters(point.x), InMillimeters(point.y)};
}

// The margin grows only the bounds, not the points. A track's points are its centre line, so half
// its width is passed: 0.2 mm wide from (0, 0) to (10, 0) gives bounds from (-0.1, -0.1) to (10.1,
// 0.1). Without it a level track would have bounds of no height, which QRectF::intersects never
// finds in view.
Artwork::Shape MakeShape(const std::vector<SYS_Point>& points, int net, double margin = 0)
{
    QPolygonF polygon;
    for (const SYS_Point point : points)
        polygon.append(InMillimeters(point));
    return {polygon, polygon.boundingRect().adjusted(-margin, -margin, margin, margin), net};
}

Artwork::Disc MakeDisc(const BoardPadStack& stack, int diameter)
{
    QRectF bounds(0, 0, InMillimeters(diameter), InMillimeters(diameter));
    bounds.moveCenter(InMillimeters(stack.at));
    return {bounds, stack.net};
}

// Both ends count. The layer is an index of Board::layers, where layers that are not metal have a
// place too, and not one of Artwork::layers.
bool Reaches(const BoardPadStack& stack, int layer)
{
    return stack.firstLayer <= layer && layer <= stack.lastLayer;
}

void AddAreas(Artwork::Layer& drawn, const Board& board, int layer)
{
    for (const BoardArea& area : board.areas)
    {
        if (area.layer != layer)
            continue;
        drawn.areas.push_back({MakeShape(area.outline, area.net)});
        for (const BoardRing& hole : area.holes)
            drawn.areas.back().holes.push_back(MakeShape(hole, area.net));
    }
}

void AddTracks(Artwork::Layer& drawn, const Board& board, int layer)
{
    for (const BoardPath& path : board.paths)
    {
        const double width = InMillimeters(path.width);
        if (path.layer == layer)
            drawn.tracks.push_back({MakeShape(path.points, path.net, width / 2), width});
    }
}

void AddPins(Artwork::Layer& drawn, const BoardComponent& component, int layer)
{
    for (const BoardPin& pin : component.pins)
    {
        if (!Reaches(pin, layer))
            continue;
        drawn.pinPads.push_back(MakeShape(pin.GetCorners(), pin.net));
        // A pin without a drill diameter gets a pad but no hole.
        if (pin.drill > 0)
            drawn.drills.push_back(MakeDisc(pin, pin.drill));
    }
}

void AddVias(Artwork::Layer& drawn, const Board& board, int layer)
{
    for (const BoardVia& via : board.vias)
    {
        if (!Reaches(via, layer))
            continue;
        drawn.viaPads.push_back(MakeDisc(via, via.diameter));
        drawn.drills.push_back(MakeDisc(via, via.drill));
    }
}

Artwork::Layer MakeLayer(const Board& board, int layer)
{
    Artwork::Layer drawn{.name = QString::fromStdString(board.layers[layer].name)};
    AddAreas(drawn, board, layer);
    AddTracks(drawn, board, layer);
    for (const BoardComponent& component : board.components)
        AddPins(drawn, component, layer);
    AddVias(drawn, board, layer);
    return drawn;
}

// The index counts metal layers only. Of four, 0 is the top, 1 and 2 take the first two inner
// colours and 3 is the bottom. The inner colours start again at index 7, and a lone layer counts
// as the top.
QColor LayerColor(std::size_t index, std::size_t count)
{
    if (index == 0)
        return kTopColor;
    return index + 1 == count ? kBottomColor : kInnerColors[(index - 1) % kInnerColors.size()];
}

template <class Shapes>
QRectF BoundsOf(const Shapes& shapes)
{
    // Starts as a null rectangle, which leaves the other one unchanged when united, so an empty
    // list adds nothing.
    QRectF bounds;
    for (const auto& shape : shapes)
        bounds |= shape.bounds;
    return bounds;
}

} // namespace

Artwork::Artwork(const Board& board)
{
    for (int layer = 0; layer < std::ssize(board.layers); ++layer)
    {
        if (board.layers[layer].IsMetal())
            layers.push_back(MakeLayer(board, layer));
    }
    // Which layer is the last, and so gets the bottom colour, is known only once all of them are
    // gathered.
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        Layer& layer = layers[i];
        layer.color = LayerColor(i, layers.size());
        bounds |= BoundsOf(layer.areas) | BoundsOf(layer.tracks) | BoundsOf(layer.pinPads) | BoundsOf(layer.viaPads);
    }
    // The order must stay that of the board's nets: FindNet returns an index of this list, which
    // is compared with the net numbers in the shapes.
    for (const BoardNet& net : board.nets)
        netNames.push_back(net.name);
}

int Artwork::FindNet(const std::string& name) const
{
    const auto found = std::find(netNames.begin(), netNames.end(), name);
    return found == netNames.end() ? kNoNet : static_cast<int>(found - netNames.begin());
}
