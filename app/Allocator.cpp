#include <mimalloc.h>

namespace
{

// A run frees much at a time, and soon asks for as much again. Freed pages go back to the system after this many
// milliseconds: handed back at once, the page faults that followed took a tenth of a run; after 50 ms the peak of the
// process's memory stays within a sixth of what it was with the system's own allocator.
constexpr long kDecommitDelay = 50;

const bool decommitsSoon = (mi_option_set(mi_option_decommit_delay, kDecommitDelay), true);

} // namespace
