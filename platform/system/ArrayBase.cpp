/*
 * Removes, sorts and finds places in an array of unknown element type, taking its own copy of a
 * shared buffer before it writes.
 */
#include "system/ArrayBase.h"

#include "system/Assert.h"
#include "system/Sort.h"

#include <stdexcept>

void _SCC_Array::RemoveAt(long position, long count)
{
    // Subtracting avoids the overflow that position + count could cause.
    if (position < 0 || count < 0 || count > GetCount() - position)
        FailBounds(__FILE__, __LINE__);
    // Nothing to remove means no copy, and an empty array may have no buffer at all.
    if (count == 0)
        return;
    SeparateBuffers();
    buffer->Remove(position, count);
}

void _SCC_Array::Sort()
{
    if (!comparator || IsEmpty())
        return;
    SeparateBuffers();
    buffer->Reorder(StableOrder(GetCount(), [this](long a, long b) {
        return comparator->Compare(buffer->GetElement(a), buffer->GetElement(b));
    }));
}

void _SCC_Array::FailBounds(const char* file, int line)
{
    SSM_AssertFailed("", file, line);
    throw std::out_of_range("array index out of range");
}

// Equal items send the search right: adding 3 to 1, 3, 3, 5 gives position 3. Without a comparator
// the result is the end.
long _SCC_Array::FindItemPosition(const void* item) const
{
    long end = GetCount();
    for (long begin = 0; comparator && begin < end;)
    {
        const long middle = begin + (end - begin) / 2;
        if (comparator->Compare(item, buffer->GetElement(middle)) < 0)
            end = middle;
        else
            begin = middle + 1;
    }
    return end;
}
