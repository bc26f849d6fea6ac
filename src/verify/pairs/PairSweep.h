#pragma once

#include "verify/pairs/BranchWalk.h"
#include "verify/pairs/PairVerifier.h"

#include <array>
#include <deque>
#include <optional>
#include <vector>

// The partner of a coupled trace, unless neither is longer than they are apart, to within the rounding of their ends.
// Such a stretch, as over an anti-pad, has no return path of its own and counts as part of an uncoupled region.
ODB_DRCTrace GetSweepPartner(const ODB_DRCTrace& trace);

// Two coupled traces, each with the end that faces a region; positive branch first.
using TracePair = std::array<FlaggedTrace, 2>;

// What borders on one uncoupled region of a pair. Where two coupled stretches meet, the region has no length.
struct UncoupledRegion
{
    std::vector<TracePair> traces;
    std::vector<PinPair> pins;
};

// Works through a differential pair from its pin pairs, one uncoupled region at a time. Each pin pair and each end of
// a coupled trace belongs to one region only.
class PairSweep
{
public:
    PairSweep(const ODB_DRCNetGraph& graph, const std::vector<PinPair>& pinPairs);

    std::optional<UncoupledRegion> NextRegion();

private:
    static constexpr int kStartHandled = 0x10;
    static constexpr int kFinishHandled = 0x20;
    static constexpr int kPinHandled = 0x10;

    // Where the walk of each branch starts.
    using DiffBranchPair = std::array<BranchSteps, 2>;

    void QueueContinuations(const UncoupledRegion& region);

    ODB_DRCNetGraph graph;
    std::deque<DiffBranchPair> queue;
    TraceEndMarks handledEnds{kStartHandled, kFinishHandled};
    Marks<ODB_DRCPin> handledPins{kPinHandled};
};
