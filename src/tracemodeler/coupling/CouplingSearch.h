#pragma once

class cTMContext;

// Finds the segments that run beside each own segment, on its layer and as far up and down as no plane shields
// it. Fills the coupling entries, and lists the neighbours' segments and e-nets.
void FindCouplings(cTMContext& context);
