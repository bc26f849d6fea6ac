#include <mimalloc.h>

namespace
{

// A run frees much at a time: handing freed pages back to the system at once rather than a tenth of a second later
// keeps the peak of the process's memory near that of the memory in use.
const bool decommitsAtOnce = (mi_option_set(mi_option_decommit_delay, 0), true);

} // namespace
