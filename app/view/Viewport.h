#pragma once

#include <QRectF>
#include <QTransform>

// Which part of the board a window shows. The board is in millimetres with y up, the window in pixels with y down.
struct Viewport
{
    QSizeF size;
    QPointF centre;
    double pixelsPerMillimeter = 1;

    bool operator==(const Viewport&) const = default;

    static Viewport Fitting(const QRectF& boardArea, QSizeF size);

    QTransform ToPixels() const;
    QPointF BoardPointAt(QPointF pixel) const;
    QRectF VisibleArea() const;

    void MoveBy(QPointF pixels);
    // The board point under the pixel stays where it is.
    void ZoomAt(QPointF pixel, double factor);
};
