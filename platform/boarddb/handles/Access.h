#pragma once

#include "boarddb/store/Store.h"

// From a handle to its record and back.
namespace boarddb
{

// Null for an invalid handle.
template <class T, class Handle>
T* Find(const SDB_Handle<Handle>& handle)
{
    return static_cast<T*>(handle.GetRecord());
}

// A blank record for null, so that nothing is the answer to every question. Like the pools, it is never destroyed.
template <class T>
const T& Read(const T* record)
{
    if (record)
        return *record;
    static const T* const blank = new T();
    return *blank;
}

template <class T, class Handle>
const T& Read(const SDB_Handle<Handle>& handle)
{
    return Read(Find<T>(handle));
}

// Does nothing for an invalid handle.
template <class T, class Owner, class Field, class Handle, class Value>
void Write(const SDB_Handle<Handle>& handle, Field Owner::*field, Value&& value)
{
    if (T* record = Find<T>(handle))
        record->*field = std::forward<Value>(value);
}

template <class Handle>
bool MoveTo(Handle& handle, Record* record)
{
    handle = Handle(record);
    return record != nullptr;
}

// Moves the handle on within a table, a chain or a set.
template <class T, class Handle, class List>
bool Step(Handle& handle, const List& list)
{
    return MoveTo(handle, list.Next(Find<T>(handle)));
}

// The default database, or an empty one.
inline const Store& ReadDefaultStore()
{
    return Read(DefaultStore());
}

// In the default database; null without one.
template <class T>
T* CreateIn(Table<T> Store::*table)
{
    Store* store = DefaultStore();
    return store ? &(store->*table).Create() : nullptr;
}

} // namespace boarddb
