#pragma once

#include "tracemodeler/areas/Quad.h"

#include <cstddef>
#include <span>
#include <vector>

// Takes the candidates of a hole out of those of its layer. A hole that borders on the segment moves the metal
// alongside it outward; any other only makes the metal narrower. Candidates that are used up are left without
// width. `minLength` is a difference of parameters: shorter rests before and behind a hole are dropped.
//
// One cutter serves the candidates of one segment and layer from call to call, and finds those that a hole may meet
// without a walk over all of them. Between calls they may only be added to; `Reset` when they are cleared.
class cTMVoidCutter
{
public:
    void SubtractVoids(std::vector<cQuad>& strips, std::span<const cQuad> voids, double minLength);
    void Reset();

private:
    static constexpr std::size_t kFewStrips = 64;

    // A candidate's range as it was when the entries were sorted.
    struct Entry
    {
        double start = 0;
        double end = 0;
        // The farthest end of this entry and of those before it.
        double reach = 0;
        std::size_t strip = 0;
    };

    void Sort(const std::vector<cQuad>& strips);
    void MarkChanged(std::size_t strip);
    // In ascending order: every candidate that shares a stretch with the hole, and maybe some others.
    const std::vector<std::size_t>& FindNear(const std::vector<cQuad>& strips, const cQuad& hole);

    // In the order of their starts.
    std::vector<Entry> sorted;
    // The candidates that came or changed since they were sorted.
    std::vector<std::size_t> changed;
    std::vector<bool> hasChanged;
    std::vector<std::size_t> near;
    // The holes of the current call, in the order in which they are taken out.
    std::vector<cQuad> ordered;
};
