#include <mimalloc.h>

#include <cerrno>
#include <new>

namespace
{

// A run frees much at a time, and soon asks for as much again. Freed pages go back to the system after this many
// milliseconds: handed back at once, the page faults that followed took a tenth of a run; after 50 ms the peak of the
// process's memory stays within a sixth of what it was with the system's own allocator.
constexpr long kDecommitDelay = 50;

const bool decommitsSoon = (mi_option_set(mi_option_decommit_delay, kDecommitDelay), true);

// Built as C, the allocator does not see the program's new-handler, and aborts without a word where `new` finds no
// memory. It tells this function first, also where malloc finds none.
void OnAllocatorError(int error, void* /*unused*/)
{
    if (const std::new_handler handler = std::get_new_handler(); error == ENOMEM && handler)
        handler();
}

const bool handsOverFailures = (mi_register_error(OnAllocatorError, nullptr), true);

} // namespace
