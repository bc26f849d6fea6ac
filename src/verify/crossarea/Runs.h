#pragma once

#include "verify/Marks.h"

#include <optional>
#include <vector>

// A net's route, cut into runs over one reference area each. Lengths are in metres.

constexpr int kNearAntiPad = 0x10;
constexpr int kInRun = 0x20;

// Where a walk along the route stands: at one end of a trace, facing away from it.
struct CrossAreaStep
{
    // Valid where the trace's path ends.
    ODB_DRCNetGraphNode node;
    ODB_DRCTrace trace;
    eEnd direction = END_START;
};

// A run: a stretch of the route that has the same area on one side, or none.
struct AreaCrossingCandidate
{
    // The run's start is `from` and its finish `to`.
    const CrossAreaStep& Step(eEnd end) const { return end == END_START ? from : to; }
    CrossAreaStep& Step(eEnd end) { return end == END_START ? from : to; }

    bool IsUsed(eEnd end) const { return end == END_START ? fromUsed : toUsed; }
    void Use(eEnd end) { (end == END_START ? fromUsed : toUsed) = true; }

    CrossAreaStep from;
    CrossAreaStep to;
    ODB_DRCLayer layer;
    ODB_DRCArea area;
    // The stack-up index of the reference layer; -1 without one.
    int referenceIndex = -1;
    double length = 0;
    // Merged into another run, or passed over by a finding.
    bool consumed = false;
    // An end that is part of one finding is part of no other.
    bool fromUsed = false;
    bool toUsed = false;
};

using Runs = std::vector<AreaCrossingCandidate>;

// A run, and the end by which it was entered or left.
struct RunLink
{
    std::size_t run = 0;
    eEnd end = END_START;
};

enum ePinsAndVias
{
    WITH_PINS_AND_VIAS,
    SKIP_PINS_AND_VIAS
};

SYS_Point GetStepPosition(const CrossAreaStep& step, ePinsAndVias pinsAndVias = WITH_PINS_AND_VIAS);
bool AreStepsJoined(const CrossAreaStep& a, const CrossAreaStep& b);

// The end of the run that meets the step, its start if both do.
std::optional<eEnd> FindJoinedEnd(const AreaCrossingCandidate& run, const CrossAreaStep& step);

// Whether the first of two reference layers on that side of a trace lies farther from it.
bool IsFartherPlane(int referenceIndex, int otherIndex, eSide side);

// Traces beside a pin or via run over its anti-pad, which is no break in the plane.
void MarkAntiPadTraces(const ODB_DRCNet& net, const ODB_DRCNetGraph& graph, double reach, TraceMarks& nearAntiPad);

// A run ends where the area changes, at a branch point, and before a trace that is near an anti-pad.
Runs CollectRuns(const ODB_DRCNet& net, const ODB_DRCNetGraph& graph, eSide side, const TraceMarks& nearAntiPad);

// A bit of copper no longer than `referenceLength` carries no return current: its two neighbours become one run.
void MergeIslands(Runs& runs, double referenceLength, eSide side);

void RemoveConsumed(Runs& runs);
