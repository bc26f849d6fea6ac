#include "drc/model/HostTraces.h"
#include "support/AreaProbe.h"
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"

#include <gmock/gmock.h>

using testing::DoubleNear;
using testing::IsEmpty;
using testing::Pointwise;

namespace
{

struct PieceOrder
{
    const char* name;
    // Along the trace from x = 10 to x = 20, in the order the model hands them over.
    std::vector<std::pair<double, double>> pieces;

    friend void PrintTo(const PieceOrder& order, std::ostream* stream) { *stream << order.name; }
};

// The model hands over a piece at the trace's end that is shorter than the snap reach, so the end swallows it; then
// one that ends a quarter of a millimetre before the end, too far to snap on its own; then the one between, which is
// too short to take a trace of its own. No stretch may be left without a piece, even where the model leaves the last
// few micrometres of the segment to none.
class HostTracesInOrder : public testing::TestWithParam<PieceOrder>
{
};

TEST_P(HostTracesInOrder, GiveEveryStretchToAPiece)
{
    const LoadedBoard loaded(BoardBuilder::TwoLayers().Route("S", "Top", {{10, 20}, {20, 20}}));
    const ODB_DRCPath path = PathOfNet("S");
    const SegmentCoord segment = {MmPoint{10, 20}, MmPoint{20, 20}};
    HostTraces hostTraces(path.GetNet().GetAssNet(), Mm(0.2));

    for (const auto& [from, to] : GetParam().pieces)
    {
        cTMTraceEdge edge;
        edge.tracePieces.push_back(std::make_unique<cSegmet>(path, segment, MmPoint{from, 20}, MmPoint{to, 20}));
        hostTraces.CutOut(*edge.tracePieces.front(), edge, "not on its path");
    }

    std::vector<double> lengths;
    for (const ODB_DRCTrace& trace : TracesOf(path))
        lengths.push_back(LengthOf(trace));
    EXPECT_THAT(lengths, Pointwise(DoubleNear(1e-5), {9.75, 0.25}));
    EXPECT_THAT(hostTraces.GetUnmodelled(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, HostTracesInOrder,
                         testing::Values(PieceOrder{"ToTheEnd", {{19.85, 20}, {10, 19.75}, {19.75, 19.85}}},
                                         PieceOrder{"ShortOfTheEnd", {{19.85, 19.996}, {10, 19.75}, {19.75, 19.85}}}),
                         [](const auto& info) { return info.param.name; });

} // namespace
