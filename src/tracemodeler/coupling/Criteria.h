#pragma once

#include "tracemodeler/context/Context.h"

#include <optional>

// Whether the layer's metal hides what lies beyond it from the segment.
bool IsShieldingLayer(const cTMContext& context, int segment, int layer);

// Whether a neighbour on `layer` runs beside the segment, no further away than `distance`.
bool IsCouplingCandidate(const cTMContext& context, const cTMSegment& neighbour, int layer, int segment, int distance);

// A segment couples with nothing unless it is longer than it is wide.
bool IsLongEnoughToCouple(const cTMContext& context, int segment);

// The stretch of the neighbour that faces the segment; none unless each faces the other for more than its width.
std::optional<cTMRange> FindFacingRange(const cTMSegmentData& segment, const cTMSegment& neighbour, int neighbourWidth);
