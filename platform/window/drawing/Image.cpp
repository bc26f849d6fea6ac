/*
 * Renders a shape function into pixels and converts colours and images for the toolkit. Each pixel
 * takes its colour from the samples that hit the shape and its opacity from their share, which
 * smooths the edges.
 */
#include "window/drawing/Image.h"

#include "window/NativeWindow.h"

#include <QImage>

namespace
{

constexpr int kSamplesPerSide = 4;

CImage::Pixel SamplePixel(const CImage::Shape& shape, int x, int y)
{
    int red = 0;
    int green = 0;
    int blue = 0;
    int covered = 0;
    for (int row = 0; row < kSamplesPerSide; ++row)
    {
        for (int column = 0; column < kSamplesPerSide; ++column)
        {
            // Samples lie at 0.125, 0.375, 0.625 and 0.875 of the pixel in both directions.
            const auto sample = shape(x + (column + 0.5) / kSamplesPerSide, y + (row + 0.5) / kSamplesPerSide);
            if (!sample)
                continue;
            const QColor colour = ToQColor(*sample);
            red += colour.red();
            green += colour.green();
            blue += colour.blue();
            ++covered;
        }
    }
    if (covered == 0)
        return {};
    // Dividing by the covered samples alone keeps edges from darkening: 4 pure red samples of 16
    // give red 255 with opacity 63.
    const auto mean = [&](int sum) { return static_cast<std::uint8_t>(sum / covered); };
    const auto opacity = static_cast<std::uint8_t>(255 * covered / (kSamplesPerSide * kSamplesPerSide));
    return {mean(red), mean(green), mean(blue), opacity};
}

} // namespace

CImage::CImage(CSize size, const Shape& shape) : size(size)
{
    for (int y = 0; y < size.cy; ++y)
    {
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(SamplePixel(shape, x, y));
    }
}

QColor ToQColor(COLORREF colour)
{
    return QColor(static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                  static_cast<std::uint8_t>(colour >> 16));
}

QPixmap ToQPixmap(const CImage& image)
{
    const auto* bytes = reinterpret_cast<const uchar*>(image.GetPixels().data());
    // Reads the pixels in place, so Pixel must stay four bytes in this order.
    const QImage view(bytes, image.GetSize().cx, image.GetSize().cy, QImage::Format_RGBA8888);
    return QPixmap::fromImage(view.copy());
}
