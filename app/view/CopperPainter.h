#pragma once

#include "app/view/Artwork.h"
#include "app/view/Viewport.h"

#include <QPainter>

constexpr int kAllLayers = -1;
constexpr QRgb kBoardBackground = 0x12161c;

// Draws the part of a board that a viewport shows.
class CopperPainter
{
public:
    CopperPainter(QPaintDevice& device, const Artwork& artwork, const Viewport& viewport);

    // A chosen layer is drawn together with a hint of its two neighbours, which carry its return currents or whose
    // return currents it carries.
    void PaintLayers(int chosenLayer);
    // On every layer, without its areas.
    void HighlightNet(int net);

private:
    void PaintAllLayers();
    void PaintOneLayer(int chosenLayer);
    void PaintAreas(const Artwork::Layer& layer, double opacity);
    void PaintRouting(const Artwork::Layer& layer, const QColor& color, int onlyNet = kNoNet);
    void PaintDrills(const Artwork::Layer& layer);

    QPainter painter;
    const Artwork& artwork;
    QRectF visible;
    double pixel;
};
