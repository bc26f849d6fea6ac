#pragma once

// Rules and schemes hold hertz, metres and fractions; the dialogs show handier units.
struct DisplayUnit
{
    const char* text;
    double shownPerStored;
    double storedPerShown;
};

constexpr DisplayUnit kShownInGigahertz{"GHz", 1e-9, 1e9};
constexpr DisplayUnit kShownInMillimeters{"mm", 1000, 0.001};
constexpr DisplayUnit kShownInPercent{"%", 100, 0.01};
