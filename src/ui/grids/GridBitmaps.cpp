/*
 * Computes the grid icons from formulas: a shape function gives the colour at a point, or nothing
 * where the icon is unpainted, and the loader turns the shape for an identifier into an image.
 */
#include "ui/grids/GridBitmaps.h"

#include "window/drawing/DeviceContext.h"

#include <cmath>

namespace
{

using Paint = std::optional<COLORREF>;

constexpr CSize kIconSize = {14, 14};
constexpr CSize kBrowseSize = {18, 10};

// The shape's coordinates count from the middle of the picture.
CImage Centred(CSize size, const CImage::Shape& shape)
{
    // A 14 by 14 icon thus spans -7 to 7 both ways.
    return CImage(size, [&](double x, double y) { return shape(x - size.cx / 2.0, y - size.cy / 2.0); });
}

Paint BlackWhere(bool inside)
{
    return inside ? Paint(kBlack) : std::nullopt;
}

Paint TriangleDown(double x, double y)
{
    // Half as wide as 3 - y: 5 at the top edge, 0 at y = 3.
    return BlackWhere(y > -2 && std::abs(x) < 3 - y);
}

Paint ArrowRight(double x, double y)
{
    // The shaft runs from -6 to 1, then the head narrows to its tip at 6.
    return BlackWhere(x > 1 ? std::abs(y) < 6 - x : x > -6 && std::abs(y) < 1);
}

Paint Minus(double x, double y)
{
    return BlackWhere(std::abs(x) < 4 && std::abs(y) < 1);
}

Paint Plus(double x, double y)
{
    // Tests whether a colour is present, so black counts although its value is 0.
    return BlackWhere(Minus(x, y) || Minus(y, x));
}

Paint PowerSupply(double x, double y)
{
    if (std::hypot(x, y) > 7)
        return std::nullopt;
    // Two strokes that meet at y = 4 form a V.
    const bool inLetter = y > -3.5 && y < 4.5 && std::abs(std::abs(x) - 0.4 * (4 - y)) < 1;
    return inLetter ? kWhite : RGB(0, 150, 60);
}

Paint DiffPair(double x, double y)
{
    const double offLine = std::abs(std::abs(y) - 3);
    if (std::abs(x) > 4)
        return BlackWhere(offLine < 2);
    return offLine < 1 ? Paint(RGB(0, 70, 230)) : std::nullopt;
}

Paint Browse(double x, double y)
{
    if (std::abs(x) > 8 || std::abs(y) > 4)
        return RGB(128, 128, 128);
    // The remainder repeats every 4 units, giving dots at -4, 0 and 4.
    const bool inDot = std::abs(y) < 1 && std::abs(x) < 5 && std::abs(std::remainder(x, 4)) < 1;
    return inDot ? kBlack : RGB(215, 215, 215);
}

} // namespace

CImage LoadGridBitmap(eGridBitmap bitmap)
{
    switch (bitmap)
    {
    case BITMAP_POWER_SUPPLY:
        return Centred(kIconSize, PowerSupply);
    case BITMAP_TRIANGLE_DOWN:
        return Centred(kIconSize, TriangleDown);
    case BITMAP_TRIANGLE_UP:
        return Centred(kIconSize, [](double x, double y) { return TriangleDown(x, -y); });
    case BITMAP_BROWSE:
        return Centred(kBrowseSize, Browse);
    case BITMAP_ARROW_RIGHT:
        return Centred(kIconSize, ArrowRight);
    case BITMAP_ARROW_LEFT:
        return Centred(kIconSize, [](double x, double y) { return ArrowRight(-x, y); });
    case BITMAP_DIFF_PAIR:
        return Centred(kIconSize, DiffPair);
    case BITMAP_PLUS:
        return Centred(kIconSize, Plus);
    case BITMAP_MINUS:
        return Centred(kIconSize, Minus);
    }
    // Reached for a value outside the enumeration.
    return {};
}
