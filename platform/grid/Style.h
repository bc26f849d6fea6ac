#pragma once

#include "window/drawing/DeviceContext.h"

#include <optional>
#include <string>

// Row 0 holds the column headers and column 0 the row headers; the data begin at 1.
using ROWCOL = int;

struct CGXCell
{
    ROWCOL row = 0;
    ROWCOL col = 0;

    bool operator==(const CGXCell&) const = default;
};

// The cell controls that every grid has.
constexpr int kTextControl = 0;
constexpr int kCheckBoxControl = 52523;

// The values of a check box. Any other shows as not ticked.
constexpr const char* kChecked = "1";
constexpr const char* kUnchecked = "0";

// The contents and the look of one cell.
struct CGXStyle
{
    std::string value;
    int control = kTextControl;
    // A cell that is not enabled cannot become the current cell, and its button cannot be clicked.
    bool enabled = true;
    bool readOnly = false;
    COLORREF interior = kWhite;
    TextLook text;
    // For the program's own use; never shown.
    std::optional<int> itemValue;

    bool IsChecked() const { return value == kChecked; }
};
