#pragma once

#include "system/Event.h"

#include <cstddef>
#include <memory>
#include <vector>

class SCC_ComparatorBase
{
public:
    virtual ~SCC_ComparatorBase() = default;

    // Negative when a goes before b, positive when it goes after.
    virtual long Compare(const void* a, const void* b) const = 0;
};

// The part of an array that does not depend on its element type. Copies share one buffer until one of them writes.
class _SCC_Array
{
public:
    static constexpr int kItemAdded = 3;

    long GetCount() const { return buffer ? buffer->GetCount() : 0; }
    bool IsEmpty() const { return GetCount() == 0; }
    bool InBounds(long index) const { return index >= 0 && index < GetCount(); }

    void RemoveAt(long position, long count = 1);
    void RemoveAll() { buffer.reset(); }

    // From now on, items are added in this order.
    void SetComparator(std::shared_ptr<const SCC_ComparatorBase> order) { comparator = std::move(order); }

    // Stable, and safe with a comparator that is no strict order. Without a comparator nothing moves.
    void Sort();

    // The event is raised with kItemAdded and the new item's position, counted from 1. It is not owned.
    void SetEvent(const SCC_Event<int>* listeners) { event = listeners; }

protected:
    class _Buffer
    {
    public:
        virtual ~_Buffer() = default;

        virtual std::shared_ptr<_Buffer> Clone() const = 0;
        virtual long GetCount() const = 0;
        virtual const void* GetElement(long index) const = 0;
        virtual void Remove(long position, long count) = 0;
        virtual void Reorder(const std::vector<std::size_t>& order) = 0;
    };

    // Reports a broken invariant and, should the handler let execution go on, throws std::out_of_range.
    [[noreturn]] static void FailBounds(const char* file, int line);

    // Makes the buffer this array's own; every write comes after it.
    void SeparateBuffers()
    {
        if (buffer.use_count() > 1)
            buffer = buffer->Clone();
    }

    // Where Add puts the item: behind all that do not go after it.
    long FindItemPosition(const void* item) const;

    std::shared_ptr<_Buffer> buffer;
    std::shared_ptr<const SCC_ComparatorBase> comparator;
    const SCC_Event<int>* event = nullptr;
};
