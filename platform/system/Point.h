#pragma once

#include <compare>
#include <cstdint>

// A position or a vector in database units, with y pointing up. Points are ordered by x, then y.
// The difference of two points of a board fits an int; their sum need not.
struct SYS_Point
{
    int x = 0;
    int y = 0;

    auto operator<=>(const SYS_Point&) const = default;

    constexpr SYS_Point operator+(SYS_Point offset) const { return {x + offset.x, y + offset.y}; }
    constexpr SYS_Point operator-(SYS_Point other) const { return {x - other.x, y - other.y}; }

    // Positive when `other` points to the left of this vector.
    constexpr std::int64_t VectorProduct(SYS_Point other) const
    {
        return std::int64_t{x} * other.y - std::int64_t{y} * other.x;
    }

    constexpr std::int64_t ScalarProduct(SYS_Point other) const
    {
        return std::int64_t{x} * other.x + std::int64_t{y} * other.y;
    }
};
