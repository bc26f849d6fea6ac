/*
 * Converts between board and window by a single transform built from size, centre and scale, which
 * zooming, panning and fitting change.
 */
#include "app/view/Viewport.h"

#include <algorithm>

namespace
{

constexpr double kLeastScale = 0.05;
constexpr double kGreatestScale = 2000;
constexpr double kFilledShare = 0.94;

double LimitScale(double scale)
{
    return std::clamp(scale, kLeastScale, kGreatestScale);
}

} // namespace

Viewport Viewport::Fitting(const QRectF& boardArea, QSizeF size)
{
    // A board of 100 x 50 mm in 800 x 600 pixels gives min(8, 12) * 0.94 = 7.52. The floor of 1 mm
    // avoids dividing by zero for an empty board.
    const double scale =
        std::min(size.width() / std::max(boardArea.width(), 1.0), size.height() / std::max(boardArea.height(), 1.0));
    return {size, boardArea.center(), LimitScale(kFilledShare * scale)};
}

QTransform Viewport::ToPixels() const
{
    // The last step applies first: centre to the origin, scale with y flipped, then to the
    // window's middle.
    return QTransform::fromTranslate(size.width() / 2, size.height() / 2)
        .scale(pixelsPerMillimeter, -pixelsPerMillimeter)
        .translate(-centre.x(), -centre.y());
}

QPointF Viewport::BoardPointAt(QPointF pixel) const
{
    return ToPixels().inverted().map(pixel);
}

QRectF Viewport::VisibleArea() const
{
    return ToPixels().inverted().mapRect(QRectF({}, size));
}

void Viewport::MoveBy(QPointF pixels)
{
    centre -= QPointF(pixels.x(), -pixels.y()) / pixelsPerMillimeter;
}

void Viewport::ZoomAt(QPointF pixel, double factor)
{
    // Must be taken before the scale changes.
    const QPointF anchor = BoardPointAt(pixel);
    pixelsPerMillimeter = LimitScale(pixelsPerMillimeter * factor);
    centre += anchor - BoardPointAt(pixel);
}
