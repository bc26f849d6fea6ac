/*
 * Names the grid icons by fixed numbers and declares the function that makes an image from one.
 */
#pragma once

#include "window/drawing/Image.h"

enum eGridBitmap
{
    BITMAP_POWER_SUPPLY = 1024,
    BITMAP_TRIANGLE_DOWN = 1025,
    BITMAP_TRIANGLE_UP = 1027,
    BITMAP_BROWSE = 1028,
    BITMAP_ARROW_RIGHT = 1031,
    BITMAP_ARROW_LEFT = 1032,
    BITMAP_DIFF_PAIR = 1040,
    BITMAP_PLUS = 1042,
    BITMAP_MINUS = 1043
};

CImage LoadGridBitmap(eGridBitmap bitmap);
