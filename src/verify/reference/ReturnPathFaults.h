#pragma once

#include "host/RuleHandles.h"
#include "verify/bypass/ReferenceBypass.h"
#include "verify/reference/TraceSearch.h"

#include <span>
#include <vector>

// Both analyses read the power ports of the net's traces, which must have been assigned.

// Two trace ends between which the signal passes, but its return current cannot.
struct TraceEndPair
{
    ODB_DRCTrace traceA;
    ODB_DRCTrace traceB;
    eEnd endA = END_START;
    eEnd endB = END_START;
};

// A trace end from whose planes the return current cannot reach the supply pins of a signal pin.
struct TracePowerRef
{
    ODB_DRCTrace trace;
    eEnd end = END_START;
    ODB_DRCPinPowerReference powerRef;
};

std::vector<TraceEndPair> CheckReferenceDecoupling(const ODB_DRCNet& net, const TraceSearch& search,
                                                   const CReferenceBypass& bypass);

std::vector<TracePowerRef> CheckPowerPinBypass(std::span<const ODB_DRCPinPowerReference> powerRefs,
                                               const TraceSearch& search, const CReferenceBypass& bypass);
