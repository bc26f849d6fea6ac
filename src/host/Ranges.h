/*
 * Turns a step function, which moves a handle on to the next object, into something a range-based
 * for loop can walk. A walk starts from a default handle, which the first step takes to the first
 * object, and it ends when a step leaves the handle equal to a default one again. Walk wraps a
 * step or a GetNext member, and the named helpers below choose the member for each kind of owner.
 * Nothing is collected in advance except by ToVector.
 */
#pragma once

#include "host/RouteHandles.h"
#include "host/RuleHandles.h"

#include <cstddef>
#include <iterator>
#include <vector>

// The GetNext operations as ranges. The current object must not be removed during a walk; walk ToVector() for that.
template <class Handle, class Step>
class HandleRange
{
public:
    class Iterator
    {
    public:
        using value_type = Handle;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        // Points into the range, so an iterator must not outlive the range that made it. The step
        // taken here finds the first object, or leaves the iterator equal to end() if there is
        // none.
        explicit Iterator(const Step& step) : step(&step) { ++*this; }

        const Handle& operator*() const { return current; }
        // Compares the handles alone, since end() has no step.
        bool operator==(const Iterator& other) const { return current == other.current; }

        Iterator& operator++()
        {
            (*step)(current);
            return *this;
        }

        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }

    private:
        const Step* step = nullptr;
        Handle current;
    };

    using value_type = Handle;

    explicit HandleRange(Step step) : step(step) {}

    Iterator begin() const { return Iterator(step); }
    Iterator end() const { return {}; }

    bool IsEmpty() const { return !*begin(); }

    // Finishes the walk before the caller touches any object, so removing one cannot break the
    // step to the next.
    std::vector<Handle> ToVector() const
    {
        std::vector<Handle> handles;
        for (const Handle& handle : *this)
            handles.push_back(handle);
        return handles;
    }

private:
    Step step;
};

template <class Handle, class Step>
HandleRange<Handle, Step> Walk(Step step)
{
    return HandleRange<Handle, Step>(step);
}

template <class Owner, class Handle>
auto Walk(const Owner& owner, bool (Owner::*getNext)(Handle&) const)
{
    // Captures a copy of the owner handle, so a temporary owner will do. Owner is deduced from
    // both arguments, so getNext must be declared in the owner's own class, not in a base. Its
    // bool result is dropped because the handle itself shows the end.
    return Walk<Handle>([owner, getNext](Handle& handle) { (owner.*getNext)(handle); });
}

// Every object of one kind, as in All<ODB_DRCNet>().
template <class Handle>
auto All()
{
    return Walk<Handle>([](Handle& handle) { handle.GetNext(); });
}

inline auto MetalLayers()
{
    return Walk<ODB_DRCLayer>([](ODB_DRCLayer& layer) { layer.GetNextMetal(); });
}

template <class Owner>
auto NetsOf(const Owner& owner)
{
    return Walk(owner, &Owner::GetNextNet);
}

inline auto NetClassesOf(const ODB_DRCRule& rule)
{
    return Walk(rule, &ODB_DRCRule::GetNextNetClass);
}

template <class Owner>
auto RulesOf(const Owner& owner)
{
    return Walk(owner, &Owner::GetNextRule);
}

template <class Owner>
auto PinsOf(const Owner& owner)
{
    return Walk(owner, &Owner::GetNextPin);
}

inline auto ViasOf(const ODB_DRCNet& net)
{
    return Walk(net, &ODB_DRCNet::GetNextVia);
}

template <class Owner>
auto PadsOf(const Owner& owner)
{
    return Walk(owner, &Owner::GetNextPad);
}

inline auto PathsOf(const ODB_DRCNet& net)
{
    return Walk(net, &ODB_DRCNet::GetNextPath);
}

inline auto ReferencesOf(const ODB_DRCTrace& trace)
{
    return Walk(trace, &ODB_DRCTrace::GetNextReference);
}

inline auto EdgesOf(const ODB_DRCNetGraph& graph)
{
    return Walk(graph, &ODB_DRCNetGraph::GetNextEdge);
}

template <class Owner>
auto PortsOf(const Owner& owner)
{
    return Walk(owner, &Owner::GetNextPort);
}

inline auto ErrorsOf(const ODB_DRCRule& rule)
{
    return Walk(rule, &ODB_DRCRule::GetNextError);
}

inline auto ValidationErrorsOf(const ODB_DRCRule& rule)
{
    return Walk(rule, &ODB_DRCRule::GetNextValidationError);
}

inline auto HighPinsOf(const ODB_DRCPinPowerReference& reference)
{
    return Walk(reference, &ODB_DRCPinPowerReference::GetNextPowerHighReferencePin);
}

inline auto LowPinsOf(const ODB_DRCPinPowerReference& reference)
{
    return Walk(reference, &ODB_DRCPinPowerReference::GetNextPowerLowReferencePin);
}

inline auto TracesOf(const ODB_DRCPath& path)
{
    return Walk(path, &ODB_DRCPath::GetNextTrace);
}

// Path by path.
inline auto TracesOf(const ODB_DRCNet& net)
{
    return Walk<ODB_DRCTrace>([net](ODB_DRCTrace& trace) {
        // The trace is the only state between steps, so its path is looked up anew each time.
        ODB_DRCPath path = trace.GetPath();
        // When a path has no further trace, the loop tries the next path, which also passes over
        // paths without traces. With traces 1 and 2 on the first path, none on the second and 3 on
        // the third, the step from 2 fails twice and then gives 3.
        while (!path.GetNextTrace(trace) && net.GetNextPath(path))
        {}
    });
}
