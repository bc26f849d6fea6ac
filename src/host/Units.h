#pragma once

#include "system/Point.h"

#include <algorithm>
#include <climits>
#include <cmath>

// Lengths in the board database are whole database units.
constexpr double kUnitsPerMeter = 1.5e9;
constexpr double kMetersPerUnit = 6.666666666666667e-10;
constexpr double kMillimetersPerMeter = 1000;
constexpr double kMetersPerMil = 2.54e-5;

// Two lengths measured between points rounded to whole database units, one of them perhaps an offset rounded too,
// are the same length when they differ by no more than this many units.
constexpr double kLengthResolution = 4;

// Drops the fraction. A value that does not fit gives the nearest int that does, and one that is no number 0.
constexpr int TruncateToInt(double value)
{
    return value == value ? static_cast<int>(std::clamp<double>(value, -INT_MAX, INT_MAX)) : 0;
}

// Rounds half away from zero, within the limits of TruncateToInt.
constexpr int RoundToInt(double value)
{
    return TruncateToInt(value + (value < 0 ? -0.5 : 0.5));
}

constexpr int ToUnits(double meters)
{
    return RoundToInt(meters * kUnitsPerMeter);
}

constexpr double ToMeters(double units)
{
    return units * kMetersPerUnit;
}

// In database units.
inline double Distance(SYS_Point a, SYS_Point b)
{
    constexpr double kDiagonal = 1.4142135623730951;
    const double dx = std::abs(static_cast<double>(a.x) - b.x);
    const double dy = std::abs(static_cast<double>(a.y) - b.y);
    if (dx == 0 || dy == 0)
        return dx + dy;
    return dx == dy ? dx * kDiagonal : std::sqrt(dx * dx + dy * dy);
}

// The mean of some points, rounded; of two, their midpoint.
template <class... Points>
constexpr SYS_Point Centroid(Points... points)
{
    constexpr double kCount = sizeof...(points);
    return {RoundToInt((0.0 + ... + points.x) / kCount), RoundToInt((0.0 + ... + points.y) / kCount)};
}
