#pragma once

#include "drc/model/ModelledTrace.h"
#include "tracemodeler/geometry/Lines.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_set>
#include <vector>

// Cuts the DRC traces of a net that is not modelled yet, so that each piece of its model gets a trace of its own.
class HostTraces
{
public:
    HostTraces(const ODB_DRCAssNet& assNet, int minPathWidth);

    // The untaken trace that holds a piece, and the stretch of it that the piece takes.
    struct Match;

    // A cut closer than the minimum path width to a trace's end moves to that end, not counting the pieces that lost
    // their stretch so before. A short piece may so lose its stretch to its neighbour, and gets nothing. One that is
    // not on its path is reported with the message.
    std::optional<Match> Find(const cSegmet& piece, const char* message);
    // The piece gets the trace of its stretch.
    std::optional<ModelledTrace> Cut(const Match& match, const cTMTraceEdge& edge);
    std::optional<ModelledTrace> CutOut(const cSegmet& piece, const cTMTraceEdge& edge, const char* message);

    // The traces that no piece has taken.
    std::unordered_set<ODB_DRCTrace> GetUnmodelled() const;

    // The pieces of one segment that got no trace, as stretches along it in database units.
    class Swallowed
    {
    public:
        void Add(const cTMLine& segment, const cSegmet& piece);
        // How much of the stretch between the two points they leave, or nothing when none of them lies in it.
        std::optional<double> Unclaimed(const cTMLine& segment, SYS_Point a, SYS_Point b) const;

    private:
        static double Along(const cTMLine& segment, SYS_Point point);

        // By where they start.
        std::multiset<std::pair<double, double>> stretches;
        double longest = 0;
    };

private:
    // A path and the ends of one of its segments, the smaller first.
    using SegmentKey = std::tuple<std::uint64_t, SYS_Point, SYS_Point>;

    static SegmentKey KeyOf(const cSegmet& piece);
    // The piece gets no trace, and what it holds is left to the others.
    void Leave(const cSegmet& piece);

    int minPathWidth;
    // By path, in path order. A trace once taken is not there any more, so a path that runs back over itself leaves
    // the second pass over a place to the traces that the first did not take.
    std::map<std::uint64_t, std::vector<ODB_DRCTrace>> unmodelled;
    std::map<SegmentKey, Swallowed> swallowed;
};

struct HostTraces::Match
{
    const cSegmet* piece = nullptr;
    ODB_DRCTrace trace;
    double from = 0;
    double to = 1;
};
