#pragma once

#include "window/dialogs/DialogTemplate.h"

// Turns the places of one template into pixels, for the application's font.
class DialogUnits
{
public:
    explicit DialogUnits(const DialogTemplate& layout);

    CSize ToPixels(CSize size) const;
    CRect PlaceOf(const ControlTemplate& entry) const;

private:
    double across = 0;
    double down = 0;
};

// Whether a label has room for more than one line.
bool WrapsText(const ControlTemplate& label);
