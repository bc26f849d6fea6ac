#pragma once

namespace boarddb
{

// Records that are linked through a member of their own, in the order in which they were appended.
template <class T, T* T::*kNext>
class Chain
{
public:
    struct Iterator
    {
        T* operator*() const { return item; }
        void operator++() { item = item->*kNext; }
        bool operator==(const Iterator&) const = default;

        T* item;
    };

    void Append(T& item)
    {
        (last ? last->*kNext : first) = &item;
        last = &item;
        ++count;
    }

    long GetCount() const { return count; }

    // After null comes the first, and after the last null.
    T* Next(const T* item) const { return item ? item->*kNext : first; }

    Iterator begin() const { return {first}; }
    Iterator end() const { return {nullptr}; }

private:
    T* first = nullptr;
    T* last = nullptr;
    long count = 0;
};

} // namespace boarddb
