#pragma once

#include <cstddef>

// Base of small objects that come and go in numbers: they are taken from free lists, one for each size.
class SMM_PooledObject
{
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
};
