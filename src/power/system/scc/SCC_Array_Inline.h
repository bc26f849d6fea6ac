/*
 * Keeps the elements of a list in a vector inside a shared buffer, and orders them, when asked,
 * through a comparator. Adding, resizing and non-const access go through Write, which makes the
 * buffer on first use and separates it from other holders before it hands out the vector; const
 * access reads the buffer as it is. The buffer's virtual functions offer counting, reading,
 * reordering, removing and cloning without naming the element type.
 */
#pragma once

#include "system/ArrayBase.h"
#include "system/Sort.h"

#include <compare>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Orders elements by a three-way function, or without one by their own order.
template <class T>
class SCC_FunctionComparator : public SCC_ComparatorBase
{
public:
    using Function = std::function<long(const T&, const T&)>;

    explicit SCC_FunctionComparator(Function function = {}, bool descending = false)
        : descending(descending), function(std::move(function))
    {}

    long Compare(const void* a, const void* b) const override
    {
        const long order = CompareAscending(*static_cast<const T*>(a), *static_cast<const T*>(b));
        return descending ? -order : order;
    }

private:
    long CompareAscending(const T& a, const T& b) const
    {
        if (function)
            return function(a, b);
        // For elements 3 and 5 the difference is 0 - 1 = -1, and for equal ones 0.
        if constexpr (std::three_way_comparable<T>)
            return (a > b) - (a < b);
        // Reached by types without an order of their own: all their elements count as equal.
        return 0;
    }

    bool descending;
    Function function;
};

// A list with checked indexes that is cheap to copy. A reference to an element lasts until the array is changed
// or copied.
template <class T>
class SCC_Array : public _SCC_Array
{
public:
    using value_type = T;

    SCC_Array() = default;

    SCC_Array(std::initializer_list<T> items)
    {
        for (const T& item : items)
            Add(item);
    }

    // Appends the item or, with a comparator, puts it in its place.
    void Add(T item)
    {
        // The position is sought while the item is still whole, since the next line moves it away.
        const long position = FindItemPosition(&item);
        Insert(position, std::move(item));
        // The event carries the position counted from 1, so an item put at index 0 is reported as
        // 1.
        if (event)
            event->Raise(kItemAdded, static_cast<int>(position) + 1);
    }

    void Insert(long position, T item)
    {
        if (position < 0 || position > GetCount())
            FailBounds(__FILE__, __LINE__);
        std::vector<Element>& elements = Write();
        elements.insert(elements.begin() + position, Element{std::move(item)});
    }

    void SetSize(long count)
    {
        if (count < 0)
            FailBounds(__FILE__, __LINE__);
        // New places hold T(), so an array of int grows with zeros; a smaller count drops elements
        // from the end.
        Write().resize(count);
    }

    void Swap(long i, long j) { std::swap((*this)[i], (*this)[j]); }

    T& operator[](long index) { return begin()[Checked(index)]; }
    const T& operator[](long index) const { return begin()[Checked(index)]; }

    // An empty array gives null without making a buffer. Walking on from the first value with a T
    // pointer needs Element to hold the value and nothing else.
    T* begin() { return IsEmpty() ? nullptr : &Write().front().value; }
    T* end() { return begin() + GetCount(); }
    const T* begin() const { return IsEmpty() ? nullptr : static_cast<const T*>(buffer->GetElement(0)); }
    const T* end() const { return begin() + GetCount(); }

private:
    // Keeps an array of bool from becoming a bit set.
    struct Element
    {
        T value = T();
    };

    struct Buffer final : _Buffer
    {
        std::shared_ptr<_Buffer> Clone() const override { return std::make_shared<Buffer>(*this); }
        long GetCount() const override { return std::ssize(elements); }
        const void* GetElement(long index) const override { return &elements[index].value; }
        void Reorder(const std::vector<std::size_t>& order) override { ::Reorder(elements, order); }

        void Remove(long position, long count) override
        {
            elements.erase(elements.begin() + position, elements.begin() + position + count);
        }

        std::vector<Element> elements;
    };

    long Checked(long index) const
    {
        if (!InBounds(index))
            FailBounds(__FILE__, __LINE__);
        return index;
    }

    std::vector<Element>& Write()
    {
        if (!buffer)
            buffer = std::make_shared<Buffer>();
        SeparateBuffers();
        return static_cast<Buffer&>(*buffer).elements;
    }
};
