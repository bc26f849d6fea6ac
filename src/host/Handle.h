#pragma once

#include "system/String.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace boarddb
{

// What every record begins with. Its memory outlives the record and the database, so a handle can always look.
struct Record
{
    // Never given out twice; 0 while no record lives here.
    std::uint64_t serial = 0;
    const SYS_String* name = nullptr;
    int userFlags = 0;
};

} // namespace boarddb

// Refers to one record of the board database, as a pointer would: `const` is about the handle, not the record.
// A handle is invalid when new, and once its record is deleted or undone. Asked anything then, it answers with
// nothing (false, 0, an empty text, an invalid handle) and changes nothing.
template <class Self>
class SDB_Handle
{
public:
    SDB_Handle() = default;
    explicit SDB_Handle(boarddb::Record* record) : record(record), serial(record ? record->serial : 0) {}

    bool IsValid() const { return serial != 0 && record->serial == serial; }
    explicit operator bool() const { return IsValid(); }
    void Invalidate() { *this = {}; }

    // The same record, or both invalid.
    friend bool operator==(const Self& a, const Self& b) { return a.GetKey() == b.GetKey(); }

    // Tells records apart, and grows in the order in which they were made; 0 for an invalid handle.
    std::uint64_t GetKey() const { return IsValid() ? serial : 0; }

    const char* GetNamePtr() const { return IsValid() && record->name ? record->name->c_str() : ""; }

    // A word in the record for the module's own use.
    int GetUserFlags() const { return IsValid() ? record->userFlags : 0; }

    void SetUserFlags(int flags) const
    {
        if (IsValid())
            record->userFlags = flags;
    }

    // For the database itself; null for an invalid handle.
    boarddb::Record* GetRecord() const { return IsValid() ? record : nullptr; }

private:
    boarddb::Record* record = nullptr;
    std::uint64_t serial = 0;
};

template <class Handle>
requires std::is_base_of_v<SDB_Handle<Handle>, Handle>
struct std::hash<Handle>
{
    std::size_t operator()(const Handle& handle) const { return handle.GetKey(); }
};

template <class Handle>
bool HasUserFlags(const Handle& handle, int flags)
{
    return (handle.GetUserFlags() & flags) != 0;
}

template <class Handle>
void RaiseUserFlags(const Handle& handle, int flags)
{
    handle.SetUserFlags(handle.GetUserFlags() | flags);
}

template <class Handle>
void ClearUserFlags(const Handle& handle, int flags)
{
    handle.SetUserFlags(handle.GetUserFlags() & ~flags);
}

class ODB_DRCArea;
class ODB_DRCAssNet;
class ODB_DRCAttribute;
class ODB_DRCBlot;
class ODB_DRCComp;
class ODB_DRCCoupledTrace;
class ODB_DRCDiffPinPair;
class ODB_DRCError;
class ODB_DRCLayer;
class ODB_DRCNet;
class ODB_DRCNetClass;
class ODB_DRCNetGraph;
class ODB_DRCNetGraphEdge;
class ODB_DRCNetGraphNode;
class ODB_DRCNetGraphPort;
class ODB_DRCPad;
class ODB_DRCPath;
class ODB_DRCPin;
class ODB_DRCPinPowerReference;
class ODB_DRCRule;
class ODB_DRCSegment;
class ODB_DRCTrace;
class ODB_DRCTraceRefItem;
class ODB_DRCValidationError;
class ODB_DRCVia;
