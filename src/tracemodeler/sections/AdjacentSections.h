#pragma once

class cTMContext;

// Joins cross sections with matching conductors wherever exactly two trace pieces meet, away from pins and vias.
// The sections' lengths and the pad points must be known.
void MergeAdjacentSections(cTMContext& context);
