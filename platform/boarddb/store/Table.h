#pragma once

#include "host/Handle.h"

#include <deque>
#include <memory>
#include <vector>

namespace boarddb
{

struct Row : Record
{
    // Its place in its table.
    int index = 0;
};

std::uint64_t NewSerial();

// Owns the records of one kind. Their memory comes from a pool that lasts as long as the process and only ever holds
// records of this kind, so a handle may look at its record at any time, also while globals are being destroyed.
template <class T>
class Table
{
public:
    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    ~Table()
    {
        for (T* row : rows)
            Blank(*row);
        GetPool().spare.insert(GetPool().spare.end(), rows.rbegin(), rows.rend());
    }

    T& Create()
    {
        if (vacant.empty())
        {
            vacant.push_back(static_cast<int>(rows.size()));
            rows.push_back(GetPool().Take());
        }
        T& row = *rows[vacant.back()];
        row.index = vacant.back();
        row.serial = NewSerial();
        vacant.pop_back();
        return row;
    }

    void Delete(T& row)
    {
        vacant.push_back(row.index);
        Blank(row);
    }

    // The rows in the order of their making, as long as none is deleted. A deleted one has the serial 0.
    auto begin() const { return rows.begin(); }
    auto end() const { return rows.end(); }
    long GetCount() const { return std::ssize(rows); }
    T* operator[](int index) const { return index >= 0 && index < GetCount() ? rows[index] : nullptr; }
    T* Next(const T* row) const { return (*this)[row ? row->index + 1 : 0]; }

    std::vector<T> Save() const
    {
        std::vector<T> copies;
        copies.reserve(rows.size());
        for (const T* row : rows)
            copies.push_back(*row);
        return copies;
    }

    // Every record returns to its own place with its own serial, so pointers and handles to it hold again.
    void Restore(const std::vector<T>& copies)
    {
        vacant.clear();
        for (int index = 0; index < GetCount(); ++index)
        {
            *rows[index] = index < std::ssize(copies) ? copies[index] : T();
            if (rows[index]->serial == 0)
                vacant.push_back(index);
        }
    }

private:
    struct Pool
    {
        T* Take()
        {
            if (spare.empty())
                return &all.emplace_back();
            T* row = spare.back();
            spare.pop_back();
            return row;
        }

        std::deque<T> all;
        std::vector<T*> spare;
    };

    static Pool& GetPool()
    {
        static Pool* const pool = new Pool;
        return *pool;
    }

    static void Blank(T& row)
    {
        std::destroy_at(&row);
        std::construct_at(&row);
    }

    std::vector<T*> rows;
    std::vector<int> vacant;
};

} // namespace boarddb
