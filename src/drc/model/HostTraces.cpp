#include "drc/model/HostTraces.h"

#include "host/Ranges.h"
#include "host/Units.h"
#include "system/Assert.h"
#include "tracemodeler/geometry/Lines.h"

#include <algorithm>

namespace
{

// In database units. The model and the cuts made so far each round a point on their own.
constexpr double kEndTolerance = 4;
// In database units. The model joins cuts that are closer than this, so a stretch this short between two pieces, or
// between a piece and the end of its segment, may belong to none.
constexpr double kUnmodelledStretch = ToUnits(0.2 * kMetersPerMil);

// A part of a trace, as parameters from its start.
struct Stretch
{
    double from = 0;
    double to = 1;
};

cTMSegment EndsOf(const ODB_DRCTrace& trace)
{
    return {trace.GetEnd(END_START), trace.GetEnd(END_FINISH)};
}

// Nothing for a point that is not on the trace.
std::optional<double> TracePointParam(SYS_Point point, const cTMSegment& trace, int width)
{
    const double length = trace.Length();
    if (length == 0)
        return std::nullopt;
    const double along = trace.Line().Along(point) / length;
    const double across = trace.Line().Across(point) / length;
    if (along < -kEndTolerance || along > length + kEndTolerance ||
        std::abs(across) >= std::max(width * 0.5, kEndTolerance))
        return std::nullopt;
    return along / length;
}

std::optional<Stretch> FindStretch(const cSegmet& piece, const cTMSegment& trace)
{
    const int width = piece.trace.GetWidth();
    const std::optional<double> t1 = TracePointParam(piece.first, trace, width);
    const std::optional<double> t2 = t1 ? TracePointParam(piece.second, trace, width) : std::nullopt;
    if (!t2)
        return std::nullopt;
    return Stretch{std::min(*t1, *t2), std::max(*t1, *t2)};
}

// How far along the trace the point lies from its end `from`. Each end's distance is reckoned from that end, so a
// trace drawn the other way round gives the same two to the bit, as the rest of a fraction of its length would not.
double DistanceFrom(SYS_Point from, SYS_Point to, SYS_Point point)
{
    const cTMLine line = cTMLine::Through(from, to);
    return line.Along(point) / line.direction.Length();
}

// An end of the stretch, at `point`, moves to the trace end it is nearer when it lies within the reach of that end.
// A stretch just as long as the reach, as where strip edges lie a trace width apart, stays, though rounding the points
// of a turned board shortens it by a fraction of a unit.
double SnapToEnd(double t, SYS_Point point, const cTMSegment& trace, int reach)
{
    const double fromStart = DistanceFrom(trace.start, trace.end, point);
    const double fromFinish = DistanceFrom(trace.end, trace.start, point);
    const double within = reach - kLengthResolution;
    if (fromStart < fromFinish && fromStart < within)
        return 0;
    return fromFinish < fromStart && fromFinish < within ? 1 : t;
}

bool RunsAgainst(const ODB_DRCTrace& trace, const cSegmet& piece)
{
    return EndsOf(trace).Direction().Dot(cTMVector::Between(piece.first, piece.second)) < 0;
}

struct FoundTrace
{
    ODB_DRCTrace trace;
    Stretch stretch;
};

// Of the untaken traces of the piece's path, in path order, the first that holds the piece decides. The piece's end
// moves to the trace's end when what lies between them is shorter than the snap reach, or is only the stretches of
// pieces that an end swallowed before and slivers that the model gave to no piece: no piece to come would take them.
std::optional<FoundTrace> FindHostTrace(const cSegmet& piece, const std::vector<ODB_DRCTrace>& traces, int snapReach,
                                        const cTMLine& segment, const HostTraces::Swallowed& swallowed)
{
    for (const ODB_DRCTrace& trace : traces)
    {
        const cTMSegment ends = EndsOf(trace);
        const std::optional<Stretch> found = FindStretch(piece, ends);
        if (!found || found->from == found->to)
            continue;
        const cTMLine line = ends.Line();
        const auto leftOver = [&](double t, eEnd end) {
            const std::optional<double> unclaimed = swallowed.Unclaimed(segment, line.PointAt(t), trace.GetEnd(end));
            return unclaimed && *unclaimed <= kUnmodelledStretch;
        };
        const bool isReversed = RunsAgainst(trace, piece);
        const SYS_Point fromPoint = isReversed ? piece.second : piece.first;
        const SYS_Point toPoint = isReversed ? piece.first : piece.second;
        const Stretch snapped = {leftOver(found->from, END_START) ? 0
                                                                  : SnapToEnd(found->from, fromPoint, ends, snapReach),
                                 leftOver(found->to, END_FINISH) ? 1 : SnapToEnd(found->to, toPoint, ends, snapReach)};
        // A piece within the snap reach of one end leaves its stretch to the piece beside it.
        if (snapped.from == snapped.to)
            return std::nullopt;
        return FoundTrace{trace, snapped};
    }
    return std::nullopt;
}

// The trace keeps what lies before the point; the answer is the rest.
ODB_DRCTrace CutAt(const ODB_DRCTrace& trace, SYS_Point point)
{
    const ODB_DRCTrace rest = ODB_DRCTrace::Create();
    rest.SetEnd(END_START, point);
    rest.SetEnd(END_FINISH, trace.GetEnd(END_FINISH));
    trace.SetEnd(END_FINISH, point);
    trace.GetSegment().Include(trace, rest);
    trace.GetPath().Include(trace, rest);
    return rest;
}

// Answers with the trace of the stretch. What lies before and behind it is added to the leftovers, in path order.
ODB_DRCTrace SplitHostTrace(ODB_DRCTrace trace, const Stretch& stretch, std::vector<ODB_DRCTrace>& leftovers)
{
    if (!trace.GetSegment() || !trace.GetPath())
        return {};
    const cTMLine line = EndsOf(trace).Line();
    if (stretch.from > 0)
    {
        leftovers.push_back(trace);
        trace = CutAt(trace, line.PointAt(stretch.from));
    }
    if (stretch.to < 1)
        leftovers.push_back(CutAt(trace, line.PointAt(stretch.to)));
    return trace;
}

} // namespace

void HostTraces::Swallowed::Add(const cTMLine& segment, const cSegmet& piece)
{
    const double a = Along(segment, piece.first);
    const double b = Along(segment, piece.second);
    stretches.emplace(std::min(a, b), std::max(a, b));
    longest = std::max(longest, std::abs(b - a));
}

std::optional<double> HostTraces::Swallowed::Unclaimed(const cTMLine& segment, SYS_Point a, SYS_Point b) const
{
    // Nothing lies inside a stretch without length.
    if (stretches.empty() || a == b)
        return std::nullopt;
    const double from = std::min(Along(segment, a), Along(segment, b));
    const double to = std::max(Along(segment, a), Along(segment, b));
    // None that starts before this can reach the stretch; a unit to spare for rounding.
    const double earliest = from - longest - 1;
    std::vector<std::pair<double, double>> inside;
    for (auto at = stretches.lower_bound({earliest, earliest}); at != stretches.end() && at->first < to; ++at)
        if (const auto& [start, end] = *at; std::max(start, from) < std::min(end, to))
            inside.emplace_back(std::max(start, from), std::min(end, to));
    if (inside.empty())
        return std::nullopt;
    std::ranges::sort(inside);
    double claimed = 0;
    double reached = from;
    for (const auto& [start, end] : inside)
    {
        claimed += std::max(0.0, end - std::max(start, reached));
        reached = std::max(reached, end);
    }
    return to - from - claimed;
}

double HostTraces::Swallowed::Along(const cTMLine& segment, SYS_Point point)
{
    return segment.Along(point) / segment.direction.Length();
}

HostTraces::HostTraces(const ODB_DRCAssNet& assNet, int minPathWidth) : minPathWidth(minPathWidth)
{
    for (const ODB_DRCNet& net : NetsOf(assNet))
        for (const ODB_DRCTrace& trace : TracesOf(net))
            unmodelled[trace.GetPath().GetKey()].push_back(trace);
}

std::optional<HostTraces::Match> HostTraces::Find(const cSegmet& piece, const char* message)
{
    const auto path = unmodelled.find(piece.trace.GetKey());
    if (path == unmodelled.end() || !FindStretch(piece, {piece.segment.first, piece.segment.second}))
    {
        SSM_FAIL(message);
        return std::nullopt;
    }
    const cTMLine line = cTMLine::Through(piece.segment.first, piece.segment.second);
    const std::optional<FoundTrace> found =
        FindHostTrace(piece, path->second, minPathWidth, line, swallowed[KeyOf(piece)]);
    if (!found)
    {
        Leave(piece);
        return std::nullopt;
    }
    return Match{&piece, found->trace, found->stretch.from, found->stretch.to};
}

std::optional<ModelledTrace> HostTraces::Cut(const Match& match, const cTMTraceEdge& edge)
{
    // What is left of the trace takes its place among the path's others.
    std::vector<ODB_DRCTrace>& traces = unmodelled[match.piece->trace.GetKey()];
    const auto at = traces.erase(std::ranges::find(traces, match.trace));
    // The pieces of one edge need not all have their smaller end on the same side, so the first decides.
    const bool reversed = RunsAgainst(match.trace, *edge.tracePieces.front());
    std::vector<ODB_DRCTrace> leftovers;
    const ODB_DRCTrace trace = SplitHostTrace(match.trace, {match.from, match.to}, leftovers);
    traces.insert(at, leftovers.begin(), leftovers.end());
    if (!trace)
    {
        SSM_FAIL("Cannot insert new trace!");
        return std::nullopt;
    }
    return ModelledTrace{trace, match.piece, reversed};
}

std::optional<ModelledTrace> HostTraces::CutOut(const cSegmet& piece, const cTMTraceEdge& edge, const char* message)
{
    const std::optional<Match> match = Find(piece, message);
    return match ? Cut(*match, edge) : std::nullopt;
}

void HostTraces::Leave(const cSegmet& piece)
{
    swallowed[KeyOf(piece)].Add(cTMLine::Through(piece.segment.first, piece.segment.second), piece);
}

HostTraces::SegmentKey HostTraces::KeyOf(const cSegmet& piece)
{
    return {piece.trace.GetKey(), piece.segment.first, piece.segment.second};
}

std::unordered_set<ODB_DRCTrace> HostTraces::GetUnmodelled() const
{
    std::unordered_set<ODB_DRCTrace> all;
    for (const auto& [path, traces] : unmodelled)
        all.insert(traces.begin(), traces.end());
    return all;
}
