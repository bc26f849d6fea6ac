#pragma once

#include <unordered_map>

namespace boarddb
{

// Records in the order in which they were added. Adding, removing, finding and stepping take constant time.
template <class T>
class LinkedSet
{
public:
    struct Iterator
    {
        T* operator*() const { return item; }
        void operator++() { item = set->Next(item); }
        bool operator==(const Iterator&) const = default;

        const LinkedSet* set;
        T* item;
    };

    // Both ignore null. A record that is there already keeps its place.
    void Add(T* item)
    {
        if (!item || !links.try_emplace(item, Links{last, nullptr}).second)
            return;
        (last ? links[last].next : first) = item;
        last = item;
    }

    void Remove(const T* item)
    {
        const auto found = links.find(item);
        if (found == links.end())
            return;
        const auto [previous, next] = found->second;
        (previous ? links[previous].next : first) = next;
        (next ? links[next].previous : last) = previous;
        links.erase(found);
    }

    bool Contains(const T* item) const { return links.contains(item); }
    long GetCount() const { return std::ssize(links); }

    // After null comes the first; after the last, and after one that is not there, null.
    T* Next(const T* item) const
    {
        if (!item)
            return first;
        const auto found = links.find(item);
        return found == links.end() ? nullptr : found->second.next;
    }

    Iterator begin() const { return {this, first}; }
    Iterator end() const { return {this, nullptr}; }

private:
    struct Links
    {
        T* previous = nullptr;
        T* next = nullptr;
    };

    std::unordered_map<const T*, Links> links;
    T* first = nullptr;
    T* last = nullptr;
};

} // namespace boarddb
