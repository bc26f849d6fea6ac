#pragma once

// Screen geometry, in pixels, with y pointing down.

struct CPoint
{
    int x = 0;
    int y = 0;

    bool operator==(const CPoint&) const = default;
};

struct CSize
{
    int cx = 0;
    int cy = 0;

    bool operator==(const CSize&) const = default;
};

// The right and bottom edges lie just outside.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const CRect&) const = default;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
};
