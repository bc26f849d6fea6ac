/*
 * Builds a solver cross section from a trace or a pair, runs the solver on it and converts the
 * currents found on each strip to offsets and densities as the trace sees them. A calculation goes
 * through build, Calc and extraction in that order, because extraction reads both the solver's
 * latest result and the references still held in the shared `input`. Another build in between
 * would match the currents with the wrong strips. The SolveAhead calls stop after the build and
 * hand all inputs over in one batch.
 */
#include "drc/model/FieldSolverAdapter.h"

#include "host/Manager.h"
#include "host/Ranges.h"
#include "host/Units.h"

namespace
{

constexpr char kSolverSection[] = "TWFS";

// How one trace sees the solver's cross section.
struct TraceView
{
    // Where the trace lies in it.
    double position = 0;
    // -1 when the trace's left is the solver's right.
    int orientation = 1;
    // When not 0, only the segments whose current flows against this one count.
    double current = 0;
};

TracePieceCurrent MakeStripCurrent(const ODB_DRCTraceRefItem& item, std::span<const FS_Segment> segments,
                                   const TraceView& view)
{
    TracePieceCurrent strip{item};
    strip.points.SetSize(std::ssize(segments));
    PieceSegmentCurrent* const points = strip.points.begin();
    long count = 0;
    for (const auto& [position, length, current] : segments)
    {
        // A length of 0 would divide by zero below. With a view current of 0.5, a segment of 0.1
        // is dropped and one of -0.1 stays; a view current of 0 makes every product 0 and drops
        // none for its sign. What is dropped is missing from the strip's total too.
        if (length <= 0 || current * view.current > 0)
            continue;
        // Seen from a trace at 0.001 with orientation -1, the position 0.003 becomes the offset
        // -0.002.
        points[count++] = {(position - view.position) * view.orientation, current / length};
        strip.current += current;
    }
    strip.points.SetSize(count);
    return strip;
}

int GetSide(eFSSignal signal)
{
    return signal == FS_FIRST_TRACE ? 0 : 1;
}

} // namespace

std::optional<ReturnCurrents> CFieldSolverAdapter::CalcTraceReturnCurrent(const ODB_DRCTrace& trace)
{
    if (!trace)
        return std::nullopt;
    // Has to come before the build, which answers false without references and would turn this
    // empty result into a failure.
    if (ReferencesOf(trace).IsEmpty())
        return ReturnCurrents();

    FS_Output output;
    if (!EnsureInitialized() || !input.BuildTraceInput(trace) || Calc(input.GetSolverInput(), output) != FS_OK)
        return std::nullopt;
    return ExtractTracePieces();
}

std::optional<std::array<ReturnCurrents, 2>>
CFieldSolverAdapter::CalcDiffPairReturnCurrent(const std::array<ODB_DRCTrace, 2>& traces)
{
    if (!traces[0] || !traces[1])
        return std::nullopt;
    if (ReferencesOf(traces[0]).IsEmpty() || ReferencesOf(traces[1]).IsEmpty())
        return std::array<ReturnCurrents, 2>();

    FS_Output output;
    if (!EnsureInitialized() || !input.BuildDiffPairInput(traces) || Calc(input.GetSolverInput(), output) != FS_OK)
        return std::nullopt;
    const std::optional<PairMode> mode = FindOddMode(output.solutionCount);
    if (!mode)
        return std::nullopt;
    return std::array{ExtractPairPieces(traces, 0, *mode), ExtractPairPieces(traces, 1, *mode)};
}

void CFieldSolverAdapter::SolveAhead(std::span<const ODB_DRCTrace> traces)
{
    SolveAhead(traces.size(), [&](std::size_t i) { return traces[i] && input.BuildTraceInput(traces[i]); });
}

void CFieldSolverAdapter::SolveAhead(std::span<const std::array<ODB_DRCTrace, 2>> pairs)
{
    SolveAhead(pairs.size(),
               [&](std::size_t i) { return pairs[i][0] && pairs[i][1] && input.BuildDiffPairInput(pairs[i]); });
}

void CFieldSolverAdapter::SolveAhead(std::size_t count, const std::function<bool(std::size_t)>& build)
{
    // Each input is stored on its own because the next build overwrites the shared one. Subjects
    // with an invalid handle or without usable references are left out, and if none remain the
    // solver is not even initialized.
    std::vector<FS_Input> inputs;
    inputs.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        if (build(i))
            inputs.push_back(input.GetSolverInput());
    }
    if (!inputs.empty() && EnsureInitialized())
        TWFS::SolveAhead(inputs);
}

bool CFieldSolverAdapter::EnsureInitialized()
{
    // A failed start leaves the flag false, so the next calculation reads the settings and tries
    // again. After a success they are not read any more.
    if (!initialized)
    {
        const int accuracy = settings.GetInt(kSolverSection, "Accuracy").value_or(0);
        const double maxHomogDiff = settings.GetDouble(kSolverSection, "MaxHomogDiff").value_or(0);
        const eFSResult result = Initialize({accuracy, static_cast<float>(maxHomogDiff), GetCacheState()});
        initialized = result == FS_OK || result == FS_ALREADY_INITIALIZED;
    }
    return initialized;
}

std::optional<CFieldSolverAdapter::PairMode> CFieldSolverAdapter::FindOddMode(int solutionCount) const
{
    // Takes the first solution in which the two traces carry currents of opposite sign. Currents
    // of 1 and 1 give the product 1 and the search goes on; 1 and -1 give -1 and end it. A current
    // of 0 in either trace does not qualify.
    for (PairMode mode; mode.solution < solutionCount; ++mode.solution)
    {
        for (int piece = 0; piece < GetNumberOfPieces(); ++piece)
        {
            if (const eFSSignal signal = GetPieceInfo(piece).signal; signal != FS_REFERENCE)
                mode.currents[GetSide(signal)] = GetCurrentByPieces(mode.solution)[piece];
        }
        if (mode.currents[0] * mode.currents[1] < 0)
            return mode;
    }
    return std::nullopt;
}

ReturnCurrents CFieldSolverAdapter::ExtractTracePieces() const
{
    ReturnCurrents currents;
    for (int piece = 0; piece < GetNumberOfPieces(); ++piece)
    {
        if (const auto index = input.FindReferenceIndex(GetPieceInfo(piece)))
            currents.Add(MakeStripCurrent(input.GetRefItem(*index, 0), GetCurrentByPieceSegments(piece, 0), {}));
    }
    return currents;
}

ReturnCurrents CFieldSolverAdapter::ExtractPairPieces(const std::array<ODB_DRCTrace, 2>& traces, int side,
                                                      const PairMode& mode) const
{
    // The distance keeps its sign, and zero lies midway between the traces, just as
    // BuildDiffPairInput placed them: a distance of 200 puts the first at -100 and the second at
    // 100.
    const double halfDistance = ToMeters(traces[0].GetDifferentialTrace().GetDistance()) / 2;
    const TraceView view = side == 0 ? TraceView{-halfDistance, 1, mode.currents[0]}
                                     : TraceView{halfDistance, GetPairOrientation(traces), mode.currents[1]};
    ReturnCurrents currents;
    for (int piece = 0; piece < GetNumberOfPieces(); ++piece)
    {
        const FS_Object object = GetPieceInfo(piece);
        // A strip is reported with the reference item of this side's trace. The partner is
        // reported with its total current alone, and the piece of the trace itself matches neither
        // branch.
        if (const auto index = input.FindReferenceIndex(object))
            currents.Add(MakeStripCurrent(input.GetRefItem(*index, side),
                                          GetCurrentByPieceSegments(piece, mode.solution), view));
        else if (object.signal != FS_REFERENCE && GetSide(object.signal) != side)
            currents.Add({.trace = traces[1 - side], .current = GetCurrentByPieces(mode.solution)[piece]});
    }
    return currents;
}
