#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Hands out uninitialised elements of one size. Its blocks are kept for later runs until ReleaseAll.
class cTMPool
{
public:
    static constexpr std::size_t kNominalCount = 400;

    // A block holds at least `count` elements.
    cTMPool(std::size_t size, std::size_t count, const char* name);
    ~cTMPool() { ReleaseAll(); }

    void* Alloc();
    void Free(void* element);
    // No element may be in use.
    void ReleaseAll();

    const char* GetName() const { return name; }

private:
    std::size_t elementSize;
    std::size_t elementsPerBlock;
    // Freed elements are chained through their first bytes.
    void* freeList = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> blocks;
    std::size_t leftInBlock = 0;
    const char* name;
};
