/*
 * Serves small objects from pools that take no lock, so one thread at a time may create and delete
 * them.
 */
#include "system/MemoryPool.h"

#include <memory_resource>

namespace
{

constexpr std::size_t kLargestPooledBlock = 1024;

std::pmr::unsynchronized_pool_resource pools({.largest_required_pool_block = kLargestPooledBlock});

} // namespace

void* SMM_PooledObject::operator new(std::size_t size)
{
    return pools.allocate(size);
}

void SMM_PooledObject::operator delete(void* block, std::size_t size)
{
    pools.deallocate(block, size);
}
