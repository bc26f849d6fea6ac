/*
 * Paints an artwork's copper through a viewport's transform, so that shapes, pen widths and the
 * visible area are all in millimetres. Order does the rest: what is painted later covers what came
 * before. Translucent areas go first, tracks and pads over them, and drills last. Shapes whose
 * bounds lie outside the visible area are skipped. The viewport is read once, in the constructor,
 * so a painter serves one view.
 */
#include "app/view/CopperPainter.h"

#include <QPainterPath>

namespace
{

constexpr double kChosenAreaOpacity = 0.4;
constexpr double kNeighbourAreaOpacity = 0.14;
constexpr double kNeighbourRoutingOpacity = 0.4;
// Shared among the layers that have areas.
constexpr double kStackedAreaOpacity = 0.36;
constexpr double kAreaEdgeOpacity = 0.3;
constexpr int kPadLightness = 118;

QColor WithOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

// Areas of different nets differ a little in shade, so that a split plane looks split.
QColor AreaColor(const QColor& layerColor, int net)
{
    constexpr int kShades = 3;
    constexpr int kHueStep = 22;
    // Net 0 keeps the layer's hue, net 1 adds 22 degrees, net 2 takes 22 off, and net 3 is like
    // net 0. Adding 360 keeps the hue from going negative: 10 - 22 becomes 348.
    const int hue = layerColor.hue() + kHueStep * ((net + 1) % kShades - 1);
    return QColor::fromHsv((hue + 360) % 360, layerColor.saturation(), layerColor.value());
}

void AddRing(QPainterPath& path, const Artwork::Shape& ring)
{
    path.addPolygon(ring.points);
    path.closeSubpath();
}

} // namespace

CopperPainter::CopperPainter(QPaintDevice& device, const Artwork& artwork, const Viewport& viewport)
    : painter(&device), artwork(artwork), visible(viewport.VisibleArea()), pixel(1 / viewport.pixelsPerMillimeter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(viewport.ToPixels());
}

void CopperPainter::PaintLayers(int chosenLayer)
{
    if (chosenLayer == kAllLayers)
        PaintAllLayers();
    else
        PaintOneLayer(chosenLayer);
}

void CopperPainter::HighlightNet(int net)
{
    for (const Artwork::Layer& layer : artwork.layers)
        PaintRouting(layer, Qt::white, net);
}

void CopperPainter::PaintAllLayers()
{
    const auto& layers = artwork.layers;
    // The more layers have areas, the fainter each is, so that a deep stack does not hide what
    // lies below: three get 0.12 each. The floor of 1 avoids a division by zero when none has any.
    const auto poured = std::count_if(layers.begin(), layers.end(), [](auto& layer) { return !layer.areas.empty(); });
    // Runs from the bottom layer up, so that the top one ends uppermost. Areas of all layers come
    // before any routing, or an upper plane would veil the tracks beneath it.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        PaintAreas(*layer, kStackedAreaOpacity / std::max<double>(poured, 1));
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
        PaintRouting(*layer, layer->color);
    for (const Artwork::Layer& layer : layers)
        PaintDrills(layer);
}

void CopperPainter::PaintOneLayer(int chosenLayer)
{
    const Artwork::Layer& chosen = artwork.layers[chosenLayer];
    PaintAreas(chosen, kChosenAreaOpacity);
    for (const int index : {chosenLayer + 1, chosenLayer - 1})
    {
        // The outermost layers have a neighbour on one side only.
        if (index < 0 || index >= std::ssize(artwork.layers))
            continue;
        const Artwork::Layer& neighbour = artwork.layers[index];
        // When the chosen layer has no tracks, the neighbours' areas are left out and only its own
        // are seen.
        if (!chosen.tracks.empty())
            PaintAreas(neighbour, kNeighbourAreaOpacity);
        PaintRouting(neighbour, WithOpacity(neighbour.color, kNeighbourRoutingOpacity));
    }
    // Comes after the neighbours, so that their routing does not cross over that of the chosen
    // layer.
    PaintRouting(chosen, chosen.color);
    PaintDrills(chosen);
}

void CopperPainter::PaintAreas(const Artwork::Layer& layer, double opacity)
{
    for (const Artwork::Area& area : layer.areas)
    {
        if (!area.bounds.intersects(visible))
            continue;
        // Outline and holes share one path. Its default odd-even rule leaves a ring inside another
        // unfilled, which is what cuts the holes out.
        QPainterPath path;
        AddRing(path, area);
        for (const Artwork::Shape& hole : area.holes)
        {
            if (hole.bounds.intersects(visible))
                AddRing(path, hole);
        }
        const QColor color = AreaColor(layer.color, area.net);
        // A width of 0 gives an edge one pixel wide at any zoom. It is more opaque than the
        // filling, 0.7 against 0.4 on a chosen layer.
        painter.setPen(QPen(WithOpacity(color, opacity + kAreaEdgeOpacity), 0));
        painter.setBrush(WithOpacity(color, opacity));
        painter.drawPath(path);
    }
}

// With kNoNet every net is shown, otherwise only the shapes of that net.
void CopperPainter::PaintRouting(const Artwork::Layer& layer, const QColor& color, int onlyNet)
{
    const auto isShown = [&](const auto& shape) {
        return (onlyNet == kNoNet || shape.net == onlyNet) && shape.bounds.intersects(visible);
    };
    for (const Artwork::Track& track : layer.tracks)
    {
        if (!isShown(track))
            continue;
        // A pen of no width is one pixel wide, and much faster.
        painter.setPen(QPen(color, track.width > pixel ? track.width : 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(track.points);
    }

    // Pads are painted after the tracks and a little lighter, so that they stand out where a track
    // ends in them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color.lighter(kPadLightness));
    for (const Artwork::Shape& pad : layer.pinPads)
    {
        if (isShown(pad))
            painter.drawConvexPolygon(pad.points);
    }
    for (const Artwork::Disc& pad : layer.viaPads)
    {
        if (isShown(pad))
            painter.drawEllipse(pad.bounds);
    }
}

void CopperPainter::PaintDrills(const Artwork::Layer& layer)
{
    painter.setPen(Qt::NoPen);
    // Drills are discs in the background's colour, not real gaps, so they look like holes only
    // when painted over the pads.
    painter.setBrush(QColor(kBoardBackground));
    for (const Artwork::Disc& drill : layer.drills)
    {
        if (drill.bounds.intersects(visible))
            painter.drawEllipse(drill.bounds);
    }
}
