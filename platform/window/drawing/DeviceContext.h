#pragma once

#include "window/drawing/Image.h"

#include <string>

struct NativePainter;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct TextLook
{
    COLORREF colour = kBlack;
    bool centred = false;
    bool bold = false;
    bool italic = false;
};

// Draws on a window while it is being painted.
class CDC
{
public:
    explicit CDC(NativePainter& native) : native(native) {}

    void FillSolidRect(const CRect& rect, COLORREF colour);
    // The line runs through the rectangle's corners.
    void FrameRect(const CRect& rect, int lineWidth, COLORREF colour);
    // With a thin black outline.
    void Ellipse(const CRect& bounds, COLORREF fill);
    // From the rectangle's top left corner, and clipped to it.
    void DrawImage(const CRect& rect, const CImage& image);
    // One line in the middle of the rectangle's height; one that does not fit ends in dots.
    void DrawText(const CRect& rect, const std::string& text, const TextLook& look);

    void DrawButtonFace(const CRect& rect);
    // In the middle of the rectangle.
    void DrawCheckBox(const CRect& rect, bool checked, bool enabled);

private:
    NativePainter& native;
};
