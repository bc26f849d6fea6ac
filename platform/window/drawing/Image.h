#pragma once

#include "window/drawing/Rect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// 0x00BBGGRR
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return COLORREF{red} | COLORREF{green} << 8 | COLORREF{blue} << 16;
}

// A small picture with transparency: an icon, or the face of a button.
class CImage
{
public:
    // The colour at a place, measured in pixels from the top left corner; none where the picture is transparent.
    using Shape = std::function<std::optional<COLORREF>(double x, double y)>;

    struct Pixel
    {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t opacity = 0;
    };

    CImage() = default;

    // Drawn with smooth edges.
    CImage(CSize size, const Shape& shape);

    CSize GetSize() const { return size; }

    // Row by row, from the top.
    const std::vector<Pixel>& GetPixels() const { return pixels; }

private:
    CSize size;
    std::vector<Pixel> pixels;
};

using CImageList = std::vector<CImage>;
