/*
 * Checks how the return current of a trace or a differential pair splits over the strips of copper
 * it refers to, and how the split becomes power ports at the trace's ends. AddStrip hangs strips
 * on a trace, CFieldSolverAdapter yields a piece of current for each, and AssignPowerPorts turns
 * pieces into ports that GetReferencePlanes reads back. Offsets of the current are in meters,
 * while distances set on traces and items are in the units that Mm gives.
 */
#include "drc/model/FieldSolverAdapter.h"
#include "support/Assertions.h"
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "support/OpenModule.h"
#include "verify/bypass/ReferencePorts.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace
{

// Traces along x between a ground plane 0.2 above them and a supply plane `below` them, middle to middle.
// "P" lies at y = 0; "N" runs the same way and "Back" the other way, both at y = 0.4.
Board Stripline(double below)
{
    // Half of each metal layer counts: above the traces 0.01 + 0.18 + 0.01 = 0.2, below them 0.01
    // + (below - 0.02) + 0.01 = below. So `below` must exceed 0.02.
    return BoardBuilder()
        .PlaneLayer("Top", 0.02)
        .Dielectric(0.18)
        .SignalLayer("Inner", 0.02)
        .Dielectric(below - 0.02)
        .PlaneLayer("Bottom", 0.02)
        .Area("GND", "Top", Rectangle({0, -10}, {40, 10}))
        .Area("VCC", "Bottom", Rectangle({0, -10}, {40, 10}))
        .Path("P", "Inner", {{5, 0}, {35, 0}})
        .Path("N", "Inner", {{5, 0.4}, {35, 0.4}})
        .Path("Back", "Inner", {{35, 0.4}, {5, 0.4}});
}

ODB_DRCTrace TraceOf(const std::string& net)
{
    NetNamed(net).LoadNetPath_i();
    return PathOfNet(net).GetLastTrace();
}

// The strip of the net's area from `bottom` to `top` in y.
ODB_DRCTraceRefItem AddStrip(const ODB_DRCTrace& trace, const std::string& net, double bottom, double top)
{
    // The distance goes to the middle of the strip and is positive to the left of the trace's
    // direction. A strip from -10 to 8 has its middle at -1, which is -1 from "P" but -(-1 - 0.4)
    // = 1.4 from "Back".
    const SYS_Point start = trace.GetEnd(END_START);
    const int left = start.x < trace.GetEnd(END_FINISH).x ? 1 : -1;
    const auto item = ODB_DRCTraceRefItem::Create();
    item.SetArea(AreaOfNet(net));
    item.SetHorizontalDistance(left * (Mm((bottom + top) / 2) - start.y));
    item.SetWidth(Mm(top - bottom));
    trace.AddReference(item);
    return item;
}

std::array<ODB_DRCTrace, 2> Couple(const std::string& partner)
{
    const std::array traces = {TraceOf("P"), TraceOf(partner)};
    traces[0].SetDifferentialTrace(traces[1]);
    traces[0].GetDifferentialTrace().SetDistance(Mm(0.4));
    // "P" has its partner on the left. "N" has "P" on the right, hence the minus, while "Back"
    // runs the other way and has it on the left.
    traces[1].GetDifferentialTrace().SetDistance(partner == "Back" ? Mm(0.4) : -Mm(0.4));
    return traces;
}

double PeakInMillimeters(const TracePieceCurrent& piece)
{
    // Densities can be negative, so the peak is the greatest magnitude, and the first of equal
    // ones. The piece must have points.
    const auto magnitude = [](const PieceSegmentCurrent& point) { return std::abs(point.density); };
    return 1000 * std::ranges::max(piece.points, {}, magnitude).offset;
}

TEST(ReturnCurrent, SplitsBetweenTheStripsOfATrace)
{
    OpenModule module(Stripline(0.6));
    CFieldSolverAdapter adapter(module.manager);
    const ODB_DRCTrace trace = TraceOf("P");
    // No trace gives no result, whereas a trace without strips gives an empty one.
    EXPECT_FALSE(adapter.CalcTraceReturnCurrent({}));
    EXPECT_TRUE(adapter.CalcTraceReturnCurrent(trace).value().IsEmpty());

    const std::array items = {AddStrip(trace, "VCC", -10, 10), AddStrip(trace, "GND", -10, 0),
                              AddStrip(trace, "GND", 0, 10)};
    const ReturnCurrents currents = adapter.CalcTraceReturnCurrent(trace).value();
    ASSERT_EQ(currents.GetCount(), 3);
    for (const int i : {0, 1, 2})
    {
        EXPECT_EQ(currents[i].refItem, items[i]);
        // Current divides inversely to distance: 1/0.2 to 1/0.6 is 3 to 1, so the supply takes
        // 0.25 and ground 0.75. The trace runs along the seam of the two ground strips, which get
        // 0.375 each. The return flows against the trace's current, hence the minus.
        EXPECT_NEAR(currents[i].current, i == 0 ? -0.25 : -0.375, 0.001);
    }
    // Offsets count from the trace. From the middle of this strip the peak would be positive.
    EXPECT_LT(PeakInMillimeters(currents[1]), 0);

    module.SetPreference("TWFS", "Accuracy", "2");
    EXPECT_GT(CFieldSolverAdapter(module.manager).CalcTraceReturnCurrent(trace).value()[0].points.GetCount(),
              currents[0].points.GetCount());

    // The width becomes -1 mm, and one such item fails the whole calculation.
    AddStrip(trace, "GND", 3, 2);
    EXPECT_FALSE(adapter.CalcTraceReturnCurrent(trace));
}

TEST(ReturnCurrent, GivesEachTraceOfAPairItsOwnItemsItsOwnSideAndItsPartner)
{
    for (const char* partner : {"N", "Back"})
    {
        OpenModule module(Stripline(0.2));
        const std::array traces = Couple(partner);
        std::array<std::vector<ODB_DRCTraceRefItem>, 2> items;
        // Both traces refer to the same copper, but each needs items of its own, since the result
        // names them.
        for (const int side : {0, 1})
            items[side] = {AddStrip(traces[side], "GND", -10, 8), AddStrip(traces[side], "VCC", -10, 8)};

        const auto currents = CFieldSolverAdapter(module.manager).CalcDiffPairReturnCurrent(traces).value();
        for (const int side : {0, 1})
        {
            const ReturnCurrents& list = currents[side];
            ASSERT_EQ(list.GetCount(), 3);
            // The partner leads the list, and the strips follow in the order they were added.
            EXPECT_EQ(list[0].trace, traces[1 - side]);
            for (const int plane : {0, 1})
            {
                EXPECT_EQ(list[plane + 1].refItem, items[side][plane]);
                // A positive ratio also means that plane and partner carry current of the same
                // sign.
                EXPECT_GT(list[plane + 1].current / list[0].current, 0.3);
                EXPECT_NEAR(PeakInMillimeters(list[plane + 1]), 0, 0.1) << partner << side;
            }
        }
    }
}

TEST(ReturnCurrent, CannotBeHadForAPairWithoutALinkOrACommonStrip)
{
    OpenModule module(Stripline(0.2));
    CFieldSolverAdapter adapter(module.manager);
    const std::array traces = Couple("N");
    EXPECT_TRUE(adapter.CalcDiffPairReturnCurrent(traces).value()[1].IsEmpty());

    AddStrip(traces[0], "GND", -10, 10);
    EXPECT_TRUE(adapter.CalcDiffPairReturnCurrent(traces).value()[0].IsEmpty());

    // Each trace now has a strip, but on different planes, so the pair has none in common.
    AddStrip(traces[1], "VCC", -10, 10);
    // "Back" gets the same ground strip as "P", which leaves the missing link as the reason to
    // fail.
    AddStrip(TraceOf("Back"), "GND", -10, 10);
    EXPECT_FALSE(adapter.CalcDiffPairReturnCurrent(traces));
    EXPECT_FALSE(adapter.CalcDiffPairReturnCurrent({traces[0], TraceOf("Back")}));
    EXPECT_FALSE(adapter.CalcDiffPairReturnCurrent({traces[0], {}}));
}

TEST(PowerPorts, LieAtThePeakOfEachStripThatCarriesEnoughAndTheRestAreIgnored)
{
    OpenModule module(Stripline(0.2));
    const ODB_DRCTrace trace = TraceOf("P");
    const ODB_DRCTraceRefItem withoutPiece = AddStrip(trace, "VCC", -10, 10);
    const auto piece = [&](double current, SCC_Array<PieceSegmentCurrent> points) {
        return TracePieceCurrent{.refItem = AddStrip(trace, "GND", -10, 10), .points = points, .current = current};
    };
    // Of the total of -4, -1 is a share of 0.25 and just enough, -0.99 is 0.2475 and too little,
    // and 2 is -0.5 and has the wrong sign. The last has share enough, but its only point is 20 mm
    // out and the copper ends at 10.
    const ReturnCurrents currents = {piece(-1, {{0, -1}, {0.002, -3}, {0.004, 3}}), piece(-0.99, {}), piece(2, {}),
                                     piece(-2, {{0.02, -1}})};

    AssignPowerPorts(trace, currents, -4, ShareByDivision, 0.25);
    const PlanePoints planes = GetReferencePlanes(trace, END_FINISH);
    ASSERT_THAT(planes, SizeIs(1));
    EXPECT_EQ(planes[0].net, NetNamed("GND"));
    EXPECT_EQ(planes[0].layer, LayerNamed("Top"));
    EXPECT_EQ(planes[0].point, SYS_Point(MmPoint{35, 2}));
    EXPECT_TRUE(withoutPiece.IsIgnored());

    // A total of zero leaves no share to judge by, and the earlier port must go.
    AssignPowerPorts(trace, currents, 0, ShareByDivision, 0.25);
    EXPECT_THAT(GetReferencePlanes(trace, END_START), IsEmpty());
}

TEST(PowerPorts, MoveToTheNextDensestPlaceWhenThePeakMissesTheCopper)
{
    OpenModule module(Stripline(0.2));
    const ODB_DRCTrace trace = TraceOf("P");
    // The strip reaches 10.1 but the copper ends at 10, so an offset of 0.01005 is inside the
    // strip and off the copper.
    const ODB_DRCTraceRefItem item = AddStrip(trace, "GND", 5, 10.1);
    const auto portWith = [&](SCC_Array<PieceSegmentCurrent> points) {
        ResetReferences(trace);
        AssignPowerPorts(trace, {{.refItem = item, .points = points, .current = 1}}, 1, ShareByDivision, 0.15);
        return item.GetPowerPort(END_START);
    };
    EXPECT_EQ(portWith({{0.007, 4}, {0.009, 5}, {0.01005, 9}}), SYS_Point(MmPoint{5, 9}));
    // There is copper at 0.007, but its density is 1/9 of the peak, about 0.11 and below 0.15.
    // Above, 5/9 was enough.
    EXPECT_EQ(portWith({{0.007, 1}, {0.01005, 9}}), std::nullopt);
}

TEST(PowerPorts, KeepAShareThatMeetsTheThresholdAsItIsRounded)
{
    OpenModule module(Stripline(0.2));
    const ODB_DRCTrace trace = TraceOf("P");
    const ReturnCurrents currents = {{.refItem = AddStrip(trace, "GND", -10, 10), .current = 3}};
    // This rounds to just above 0.3 and 3.0 / 10 does not, so the same share meets the threshold
    // by reciprocal and misses it by division.
    const double threshold = 3 * (1.0 / 10);
    ASSERT_GT(threshold, 3.0 / 10);

    AssignPowerPorts(trace, currents, 10, ShareByReciprocal, threshold);
    EXPECT_THAT(GetReferencePlanes(trace, END_START), SizeIs(1));
    AssignPowerPorts(trace, currents, 10, ShareByDivision, threshold);
    EXPECT_THAT(GetReferencePlanes(trace, END_START), IsEmpty());
}

TEST(PowerPorts, AnItemWithoutOneIsReportedAndLeftOutWhateverTheHandlerAnswers)
{
    OpenModule module(Stripline(0.2));
    const ODB_DRCTrace trace = TraceOf("P");
    // This item is given an empty port and the next one none at all. Each must cause one message.
    AddStrip(trace, "GND", -10, 10).SetPowerPort({}, END_START);
    AddStrip(trace, "VCC", -10, 10);
    ResetReferences(trace);

    for (const bool letGoOn : {true, false})
    {
        const ExpectedAssertions assertions(letGoOn);
        EXPECT_THAT(GetReferencePlanes(trace, END_START), IsEmpty());
        EXPECT_THAT(assertions.Messages(), ElementsAre("Wrong reference!!!", "Wrong reference!!!"));
    }
}

} // namespace
