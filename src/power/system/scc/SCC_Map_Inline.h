/*
 * Stores entries that are each owned by a hash table and also linked to the entry added after
 * them. The table answers lookups, while the iterator follows the links, so the order of a walk
 * does not depend on hashing or rehashing. Listeners on the notifier hear of new entries and of a
 * clearing.
 */
#pragma once

#include "system/Event.h"
#include "system/MemoryPool.h"

#include <functional>
#include <memory>
#include <unordered_map>

// A hash table that is walked in the order of insertion. Entries never move.
template <class Key, class Value, class Hash = std::hash<Key>>
class SCC_Map
{
public:
    static constexpr int kEntryAdded = 1;
    static constexpr int kAllRemoved = 6;

    struct Entry : SMM_PooledObject
    {
        Entry(const Key& key, const Value& value) : key(key), value(value) {}

        const Key key;
        Value value;
        Entry* next = nullptr;
    };

    class Iterator
    {
    public:
        explicit Iterator(const Entry* position) : position(position) {}

        bool operator==(const Iterator&) const = default;
        const Entry& operator*() const { return *position; }
        void operator++() { position = position->next; }

    private:
        const Entry* position;
    };

    SCC_Map() = default;
    // Runs while the notifier still exists, so listeners are told of the clearing here too.
    ~SCC_Map() { RemoveAll(); }

    SCC_Map(const SCC_Map&) = delete;
    SCC_Map& operator=(const SCC_Map&) = delete;

    long GetCount() const { return std::ssize(table); }
    SCC_Notifier& GetNotifier() { return notifier; }

    // Stores the value, or replaces the one that the key has.
    Entry& Install(const Key& key, const Value& value)
    {
        // A key already there keeps its place in the walk and raises no notification.
        if (const auto found = table.find(key); found != table.end())
        {
            found->second->value = value;
            return *found->second;
        }
        Entry* entry = table.emplace(key, std::make_unique<Entry>(key, value)).first->second.get();
        (last ? last->next : first) = entry;
        last = entry;
        // The entry is linked by now, so a listener that walks the map finds it.
        notifier.Notify(kEntryAdded, entry);
        return *entry;
    }

    // Null when the key is not there.
    const Entry* Lookup(const Key& key) const
    {
        const auto found = table.find(key);
        return found == table.end() ? nullptr : found->second.get();
    }

    void RemoveAll()
    {
        // Listeners are told while the entries still exist; an empty map tells nothing.
        if (first)
            notifier.Notify(kAllRemoved, nullptr);
        table.clear();
        first = last = nullptr;
    }

    Iterator begin() const { return Iterator(first); }
    Iterator end() const { return Iterator(nullptr); }

private:
    std::unordered_map<Key, std::unique_ptr<Entry>, Hash> table;
    Entry* first = nullptr;
    Entry* last = nullptr;
    SCC_Notifier notifier;
};
