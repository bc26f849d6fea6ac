#pragma once

#include "drc/records/RecordLines.h"

#include <string>
#include <unordered_map>

// Finds handles by their names as a record holds them. Of two with one name, the first that was added counts.
template <class Handle>
class NameIndex
{
public:
    template <class Range>
    void Add(const Range& range)
    {
        for (const Handle& handle : range)
            handles.try_emplace(OneLine(handle.GetNamePtr()), handle);
    }

    bool IsEmpty() const { return handles.empty(); }

    // Invalid when there is none.
    Handle Find(const std::string& name) const
    {
        const auto found = handles.find(name);
        return found == handles.end() ? Handle() : found->second;
    }

private:
    std::unordered_map<std::string, Handle> handles;
};
