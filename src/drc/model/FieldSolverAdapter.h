#pragma once

#include "drc/model/SolverInput.h"
#include "fieldsolver/FieldSolver.h"
#include "host/RouteHandles.h"

#include <array>
#include <functional>
#include <optional>
#include <span>

class iDRCSettings;

struct PieceSegmentCurrent
{
    // In metres from the trace; positive to the left.
    double offset = 0;
    double density = 0;
};

// One way by which a trace's current returns: a reference strip, or the trace's differential partner.
struct TracePieceCurrent
{
    ODB_DRCTraceRefItem refItem;
    // Across the reference strip.
    SCC_Array<PieceSegmentCurrent> points;
    // The partner.
    ODB_DRCTrace trace;
    double current = 0;
};

using ReturnCurrents = SCC_Array<TracePieceCurrent>;

// Asks the field solver how the return current of a modelled trace spreads over its reference items.
class CFieldSolverAdapter : private TWFS
{
public:
    explicit CFieldSolverAdapter(const iDRCSettings& settings) : settings(settings) {}

    // Nothing when the currents cannot be computed. A trace without reference items has an empty list.
    std::optional<ReturnCurrents> CalcTraceReturnCurrent(const ODB_DRCTrace& trace);

    // The same for a trace and its partner, which carry opposite currents: one list for each. Both are empty
    // when either trace has no reference items.
    std::optional<std::array<ReturnCurrents, 2>> CalcDiffPairReturnCurrent(const std::array<ODB_DRCTrace, 2>& traces);

    // Has the solver work out ahead, on several cores, what the calculations of these traces or pairs will ask of it.
    // Their results stay the same.
    void SolveAhead(std::span<const ODB_DRCTrace> traces);
    void SolveAhead(std::span<const std::array<ODB_DRCTrace, 2>> pairs);

private:
    // A solution of a pair, with the currents of its two traces.
    struct PairMode
    {
        int solution = 0;
        std::array<double, 2> currents = {};
    };

    bool EnsureInitialized();
    // `build` makes the input of one subject, or answers false.
    void SolveAhead(std::size_t count, const std::function<bool(std::size_t)>& build);
    std::optional<PairMode> FindOddMode(int solutionCount) const;
    ReturnCurrents ExtractTracePieces() const;
    ReturnCurrents ExtractPairPieces(const std::array<ODB_DRCTrace, 2>& traces, int side, const PairMode& mode) const;

    const iDRCSettings& settings;
    bool initialized = false;
    // Kept between calculations only for its memory.
    FSInputData input;
};
