#pragma once

#include "host/RouteHandles.h"

#include <vector>

// A mark in the user flags of board objects. It comes off them all when this goes, also on a cancel, so that no
// check ever meets the marks of an earlier one.
template <class Handle>
class Marks
{
public:
    explicit Marks(int flag) : flag(flag) {}

    ~Marks()
    {
        for (const Handle& handle : marked)
            ClearUserFlags(handle, flag);
    }

    Marks(const Marks&) = delete;
    Marks& operator=(const Marks&) = delete;

    bool Has(const Handle& handle) const { return HasUserFlags(handle, flag); }

    // False when the object had the mark already.
    bool Put(const Handle& handle)
    {
        if (Has(handle))
            return false;
        RaiseUserFlags(handle, flag);
        marked.push_back(handle);
        return true;
    }

private:
    int flag;
    std::vector<Handle> marked;
};

using TraceMarks = Marks<ODB_DRCTrace>;

// One mark for each end of a trace.
class TraceEndMarks
{
public:
    TraceEndMarks(int startFlag, int finishFlag) : start(startFlag), finish(finishFlag) {}

    bool Has(const ODB_DRCTrace& trace, eEnd end) const { return (end == END_START ? start : finish).Has(trace); }
    bool Put(const ODB_DRCTrace& trace, eEnd end) { return (end == END_START ? start : finish).Put(trace); }

private:
    TraceMarks start;
    TraceMarks finish;
};

// The ports that one walk through a net graph has taken.
class VisitedPorts : public Marks<ODB_DRCNetGraphPort>
{
public:
    VisitedPorts() : Marks(kVisited) {}

private:
    static constexpr int kVisited = 0x10;
};
