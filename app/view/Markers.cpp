/*
 * Stamps a ring on each error that has a position and is not hidden, and captions the selected
 * one. Only the centre of a ring goes through the viewport's transform, while its size is in
 * window pixels. The painter passed in must therefore still be in window coordinates, without a
 * transform to millimetres.
 */
#include "app/view/Markers.h"

#include "app/view/CopperPainter.h"

#include <QPainter>

#include <cmath>

namespace
{

constexpr QRgb kMarkerColor = 0xffd23c;
constexpr double kRadius = 7;
constexpr double kSelectedRadius = 15;
constexpr double kOutlineWidth = 4.5;
constexpr double kCaptionMargin = 8;

// Drawn once and then stamped, since there may be thousands.
QPixmap MakeRing(double radius, const QColor& color, double pixelRatio)
{
    // Half the stroke lies outside the radius. A radius of 7 needs 7 + 2.25, rounded up to 10, so
    // the picture is 20 pixels wide, or 40 real ones at a ratio of 2.
    const double reach = std::ceil(radius + kOutlineWidth / 2);
    QPixmap ring((QSizeF(2 * reach, 2 * reach) * pixelRatio).toSize());
    ring.setDevicePixelRatio(pixelRatio);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    // The wide dark ring goes first. The coloured one, half as wide, leaves a dark rim on both
    // sides that sets it off from copper of any colour.
    for (const QPen& pen : {QPen(QColor(kBoardBackground), kOutlineWidth), QPen(color, kOutlineWidth / 2)})
    {
        painter.setPen(pen);
        painter.drawEllipse(QPointF(reach, reach), radius, radius);
    }
    return ring;
}

void Stamp(QPainter& painter, const Viewport& viewport, const FindingInfo& error, const QPixmap& ring)
{
    if (!error.position || error.hidden)
        return;
    QRectF place({}, ring.deviceIndependentSize());
    place.moveCenter(viewport.ToPixels().map(QPointF(error.position->x, error.position->y)));
    // Tests the whole ring, not its centre, so one that is cut by the window's edge is still
    // drawn.
    if (place.intersects(QRectF({}, viewport.size)))
        painter.drawPixmap(place.topLeft(), ring);
}

void PaintCaption(QPainter& painter, QSizeF window, const QString& text)
{
    constexpr int kFlags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap;
    const QMarginsF margins(kCaptionMargin, kCaptionMargin / 2, kCaptionMargin, kCaptionMargin / 2);
    // Leaves 24 pixels at the sides and 12 above and below. The box reaches 8 and 4 beyond the
    // text, so 16 and 8 remain to the window's edge.
    const QRectF room = QRectF({}, window) - 3 * margins;
    painter.setPen(QColor(kMarkerColor));
    painter.setBrush(QColor(kBoardBackground));
    // Measured with the same room and flags as the text below, so that the box fits it, wrapped
    // lines included.
    painter.drawRoundedRect(painter.boundingRect(room, kFlags, text) + margins, 4, 4);
    painter.setPen(Qt::white);
    painter.drawText(room, kFlags, text);
}

} // namespace

void PaintMarkers(QPainter& painter, const Viewport& viewport, const std::vector<FindingInfo>& errors)
{
    const QPixmap ring = MakeRing(kRadius, kMarkerColor, painter.device()->devicePixelRatioF());
    for (const FindingInfo& error : errors)
        Stamp(painter, viewport, error, ring);
}

void PaintSelectedMarker(QPainter& painter, const Viewport& viewport, const FindingInfo& error)
{
    // Without a position no ring appears, but the caption is still painted.
    Stamp(painter, viewport, error, MakeRing(kSelectedRadius, Qt::white, painter.device()->devicePixelRatioF()));
    // The quotes keep a longer name from matching: for the net GND, a description with "AGND"
    // still becomes "GND: ...", while one with "GND" in quotes stays as it is.
    const bool namesNet = error.net.empty() || error.description.find('"' + error.net + '"') != std::string::npos;
    const std::string caption = namesNet ? error.description : error.net + ": " + error.description;
    PaintCaption(painter, viewport.size, QString::fromStdString(caption));
}
