#pragma once

#include "host/Units.h"

// Rules and schemes hold hertz, metres and fractions; the dialogs show handier units.
struct DisplayUnit
{
    const char* text;
    double shownPerStored;
    double storedPerShown;
};

constexpr DisplayUnit kShownInGigahertz{"GHz", 1e-9, 1e9};
constexpr DisplayUnit kShownInMillimeters{"mm", kMillimetersPerMeter, 1 / kMillimetersPerMeter};
constexpr DisplayUnit kShownInPercent{"%", 100, 0.01};
