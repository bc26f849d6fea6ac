#pragma once

#include "window/Wnd.h"

#include <optional>
#include <string>
#include <vector>

// Points are in the owner's client area.

// A line of text that floats over its owner and takes no part in mouse or keyboard input.
class CToolTip : public CWnd
{
public:
    // With its bottom left corner at the point.
    void Show(const CWnd& owner, const std::string& text, CPoint point);
    void Hide() { ShowWindow(false); }
};

struct MenuItem
{
    int command = 0;
    std::string text;
    bool enabled = true;
};

// Waits for the user's choice and returns its command; nothing when the menu is dismissed.
std::optional<int> TrackPopupMenu(const CWnd& owner, const std::vector<MenuItem>& items, CPoint point);
