/*
 * Carves elements off the newest block, but first reuses freed ones, the last freed before the
 * others.
 */
#include "tracemodeler/graph/Pool.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{

constexpr std::size_t kGranule = 4;
// Leaves room for the heap's own bookkeeping within a power of two.
constexpr std::size_t kHeapOverhead = 300;

} // namespace

// With 8-byte pointers, a size of 10 becomes 12. For 400 elements, 4800 + 300 bytes round up to
// 8192, so a block gets 7892 / 12 = 657 elements.
cTMPool::cTMPool(std::size_t size, std::size_t count, const char* name)
    : elementSize((std::max(size, sizeof(void*)) + kGranule - 1) / kGranule * kGranule),
      elementsPerBlock((std::bit_ceil(elementSize * count + kHeapOverhead) - kHeapOverhead) / elementSize), name(name)
{}

void* cTMPool::Alloc()
{
    if (void* element = freeList)
    {
        std::memcpy(&freeList, element, sizeof freeList);
        return element;
    }
    if (leftInBlock == 0)
    {
        blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(elementsPerBlock * elementSize));
        leftInBlock = elementsPerBlock;
    }
    return &blocks.back()[(elementsPerBlock - leftInBlock--) * elementSize];
}

void cTMPool::Free(void* element)
{
    std::memcpy(element, &freeList, sizeof freeList);
    freeList = element;
}

void cTMPool::ReleaseAll()
{
    // The free list points into the blocks, so it must be dropped with them.
    blocks.clear();
    freeList = nullptr;
    leftInBlock = 0;
}
