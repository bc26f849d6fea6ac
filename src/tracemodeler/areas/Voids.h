#pragma once

#include "tracemodeler/areas/Quad.h"

#include <span>
#include <vector>

// Takes the candidates of a hole out of those of its layer. A hole that borders on the segment moves the metal
// alongside it outward; any other only makes the metal narrower. Candidates that are used up are left without
// width. `minLength` is a difference of parameters: shorter rests before and behind a hole are dropped.
void SubtractVoids(std::vector<cQuad>& strips, std::span<const cQuad> voids, double minLength);
