#include "RuleRun.h"
#include "support/Assertions.h"
#include "support/LoadedBoard.h"

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Not;

namespace
{

constexpr eDRCRuleType kPairRules[] = {DRCRULE_DIFF_COMMON_MODE, DRCRULE_DIFF_PROPER_REFERENCE};
const Finding kNotChecked{DRCVAL_ENET_INCOMPLETE, "P"};

// The ground holes lie in a row along y = 30, as between the vias of a field.
BoardBuilder Planes(const std::vector<MmPoints>& groundHoles = {})
{
    return BoardBuilder::FourLayers()
        .Supply("GND", 0)
        .Supply("VCC", 3.3)
        .Area("GND", "Ground", Rectangle({0, 0}, {100, 60}), groundHoles)
        .Area("VCC", "Power", Rectangle({0, 0}, {100, 60}))
        .Pair("P", "N");
}

std::vector<MmPoints> RowOfHoles(double from, double to, double width, double pitch)
{
    std::vector<MmPoints> holes;
    for (double x = from; x + width <= to; x += pitch)
        holes.push_back(Rectangle({x, 29}, {x + width, 31}));
    return holes;
}

// A chip with the pair's pins, and with supply pins that go straight to the planes.
void AddChip(BoardBuilder& board, const std::string& chip, MmPoint positive, MmPoint negative, PinOptions options = {})
{
    options.high = {"V"};
    options.low = {"G"};
    board.Pin(chip + ".N", "N", negative, options);
    options.pairedWith = "N";
    board.Pin(chip + ".P", "P", positive, options)
        .Pin(chip + ".V", "VCC", {positive.x, positive.y + 2}, {.through = true, .size = {0.6, 0.6}})
        .Pin(chip + ".G", "GND", {negative.x, negative.y - 2}, {.through = true, .size = {0.6, 0.6}});
}

BoardBuilder TopPair(const MmPoints& positive, const MmPoints& negative, const PinOptions& options = {},
                     BoardBuilder board = Planes())
{
    board.Path("P", "Top", positive).Path("N", "Top", negative);
    AddChip(board, "U1", positive.front(), negative.front(), options);
    AddChip(board, "U2", positive.back(), negative.back(), options);
    return board;
}

// Runs over ground on the top, then over the supply plane on the bottom.
BoardBuilder PairThroughVias()
{
    BoardBuilder board = Planes();
    for (const auto& [net, y] : {std::pair("P", 30.4), std::pair("N", 29.6)})
        board.Path(net, "Top", {{10, y}, {50, y}}).Via(net, {50, y}).Path(net, "Bottom", {{50, y}, {90, y}});
    AddChip(board, "U1", {10, 30.4}, {10, 29.6});
    AddChip(board, "U2", {90, 30.4}, {90, 29.6}, {.layer = "Bottom"});
    return board;
}

BoardBuilder WithCapacitors(BoardBuilder board, const std::vector<double>& places)
{
    for (const double x : places)
        board.Capacitor("C" + std::to_string(static_cast<int>(x)), "VCC", {x - 1, 35}, "GND", {x + 1, 35},
                        {.through = true, .size = {0.6, 0.6}});
    return board.AntiPads();
}

void ExpectFindings(const Board& board, eDRCRuleType type, const Findings& expected)
{
    for (const auto& [way, placement] : Placements())
        EXPECT_THAT(RunRule(placement.Apply(board), type), FindingsNear(Placed(expected, placement), 1.0_mm)) << way;
}

const MmPoints kStraightPositive = {{10, 30.4}, {90, 30.4}};
const MmPoints kStraightNegative = {{10, 29.6}, {90, 29.6}};

} // namespace

TEST(CommonMode, WeighsUncoupledLengthsAgainstTheCoupledLength)
{
    ExpectFindings(TopPair(kStraightPositive, kStraightNegative), DRCRULE_DIFF_COMMON_MODE, {});
    ExpectFindings(TopPair({{10, 30.4}, {90, 30.4}, {90, 55}}, kStraightNegative), DRCRULE_DIFF_COMMON_MODE,
                   {{DRCERR_COMMON_MODE, "P"}});
    ExpectFindings(TopPair({{10, 30.4}, {40, 30.4}, {40, 55}}, {{10, 29.6}, {40, 29.6}, {40, 5}}),
                   DRCRULE_DIFF_COMMON_MODE, {{DRCERR_UNCOUPLED_LENGTH, "P"}});
}

// The edges of the holes cut the branches into pieces no longer than their spacing, and finer than a trace is wide.
TEST(CommonMode, FindsAPairCoupledOverAPerforatedPlane)
{
    const MmPoints positive = {{20, 30.15}, {70, 30.15}};
    const MmPoints negative = {{20, 29.85}, {70, 29.85}};
    for (const auto& [width, pitch] : {std::pair(0.2, 0.48), std::pair(0.1, 0.2)})
    {
        SCOPED_TRACE(Format("holes %.1f wide at %.2f", width, pitch));
        ExpectFindings(TopPair(positive, negative, {}, Planes(RowOfHoles(30, 60, width, pitch))),
                       DRCRULE_DIFF_COMMON_MODE, {});
    }
}

TEST(CommonMode, FollowsEachBranchThroughItsSeriesPartsButNotThroughTheTerminator)
{
    const Board board = BoardBuilder::TwoLayers()
                            .PairOfBranches({"P", "P2"}, {"N", "N2"})
                            .Pin("U1.N", "N", {10, 29.6})
                            .Pin("U1.P", "P", {10, 30.4}, {.pairedWith = "N"})
                            .Path("P", "Top", {{10, 30.4}, {40, 30.4}})
                            .Path("N", "Top", {{10, 29.6}, {40, 29.6}})
                            .Capacitor("C1", "P", {40, 30.4}, "P2", {41, 30.4})
                            .Capacitor("C2", "N", {40, 29.6}, "N2", {41, 29.6})
                            .Path("P2", "Top", {{41, 30.4}, {70, 30.4}})
                            .Path("N2", "Top", {{41, 29.6}, {70, 29.6}})
                            .Resistor("R1", "P2", {70, 30.4}, "N2", {70, 29.6})
                            .Path("N2", "Top", {{70, 29.6}, {70, 9.6}})
                            .Pin("U2.N", "N2", {70, 9.6})
                            .Pin("U2.P", "P2", {70, 30.4}, {.pairedWith = "N"});
    EXPECT_THAT(RunRule(board, DRCRULE_DIFF_COMMON_MODE), FindingsNear({{DRCERR_COMMON_MODE, "P"}}, 0));
}

// The positive branch forks beside U1 into a long stub and the coupled stretch on to U2, both drawn in short pieces. A
// walk from U2 meets the pins of U1 before it is through the stub and leaves the rest of the stub uncounted, so the
// walks start from the pins first by name, U1's, whichever chip the board lists first.
TEST(CommonMode, StartsFromThePinsFirstByNameInAnyListing)
{
    MmPoints stub = {{12, 30.4}, {12, 32}};
    for (int piece = 1; piece <= 12; ++piece)
        stub.push_back({piece % 2 == 0 ? 12 : 13.5, 32 + 1.5 * piece});
    MmPoints coupled;
    for (double x = 12; x <= 90; x += 3)
        coupled.push_back({x, 30.4});
    BoardBuilder board = Planes()
                             .Path("P", "Top", {{10, 30.4}, {12, 30.4}})
                             .Path("P", "Top", coupled)
                             .Path("P", "Top", stub)
                             .Path("N", "Top", kStraightNegative);
    AddChip(board, "U1", kStraightPositive.front(), kStraightNegative.front());
    AddChip(board, "U2", kStraightPositive.back(), kStraightNegative.back());
    ExpectFindings(board, DRCRULE_DIFF_COMMON_MODE, {{DRCERR_COMMON_MODE, "P"}});
}

TEST(DiffProperReference, WantsABypassAtThePinsAndWhereThePlaneChanges)
{
    ExpectFindings(WithCapacitors(PairThroughVias(), {12, 50, 88}), DRCRULE_DIFF_PROPER_REFERENCE, {});
    ExpectFindings(WithCapacitors(PairThroughVias(), {12, 88}), DRCRULE_DIFF_PROPER_REFERENCE,
                   {{DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{50, 30}}});
    ExpectFindings(WithCapacitors(PairThroughVias(), {12, 50}), DRCRULE_DIFF_PROPER_REFERENCE,
                   {{DRCERR_DIFF_POWER_PIN_BYPASS, "P", MmPoint{90, 30}}});
    // Near enough to one plane at the vias, but far from the other, whichever of them the walk meets first.
    for (const auto& [near, far] : {std::pair("GND", "VCC"), std::pair("VCC", "GND")})
    {
        const BoardBuilder board =
            PairThroughVias().Capacitor("C1", near, {44, 36}, far, {30, 42}, {.through = true, .size = {0.6, 0.6}});
        ExpectFindings(WithCapacitors(board, {12, 88}), DRCRULE_DIFF_PROPER_REFERENCE,
                       {{DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{50, 30}}});
    }
}

// Between two holes in the ground a piece of the pair is just as long as its spacing, which a turned board's points,
// rounded, lengthen or shorten by a unit: it is never taken for a coupled stretch with plane changes of its own.
TEST(DiffProperReference, TakesNoStretchJustAsLongAsTheSpacingForCoupled)
{
    const BoardBuilder planes = Planes({Rectangle({40, 29}, {41, 31}), Rectangle({41.8, 29}, {43, 31})});
    ExpectFindings(WithCapacitors(TopPair(kStraightPositive, kStraightNegative, {}, planes), {12, 88}),
                   DRCRULE_DIFF_PROPER_REFERENCE,
                   {{DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{40, 30}}, {DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{43, 30}}});
}

TEST(DiffProperReference, ReportsAThroughHolePinPairOnce)
{
    const Board board = WithCapacitors(TopPair(kStraightPositive, kStraightNegative, {.through = true}), {12});
    EXPECT_THAT(RunRule(board, DRCRULE_DIFF_PROPER_REFERENCE),
                FindingsNear({{DRCERR_DIFF_POWER_PIN_BYPASS, "P", MmPoint{90, 30}}}, 1.0_mm));
}

// Both planes open under the pair from half a millimetre beyond one branch to well beyond the other, so that only
// the near branch keeps a strip beside it. Which branch that is must not decide whether the pair is checked.
TEST(DiffProperReference, ChecksAPairWhoseOtherBranchLosesEveryStrip)
{
    for (const auto& [low, high] : {std::pair(27.5, 30.9), std::pair(29.1, 32.5)})
    {
        const std::vector<MmPoints> opening = {Rectangle({40, low}, {45, high})};
        BoardBuilder planes = BoardBuilder::FourLayers()
                                  .Supply("GND", 0)
                                  .Supply("VCC", 3.3)
                                  .Area("GND", "Ground", Rectangle({0, 0}, {100, 60}), opening)
                                  .Area("VCC", "Power", Rectangle({0, 0}, {100, 60}), opening)
                                  .Pair("P", "N");
        ExpectFindings(
            WithCapacitors(TopPair(kStraightPositive, kStraightNegative, {}, planes), {12, 88}),
            DRCRULE_DIFF_PROPER_REFERENCE,
            {{DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{40, 30}}, {DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{45, 30}}});
    }
}

// The pair runs over no plane up to x = 50 and over both planes from there, which open from 70 to 75 mm. Once the
// return currents of its first stretch cannot be had, the rest is still checked, but the pair is not passed.
TEST(DiffProperReference, SaysWhenTheReturnCurrentsCannotBeHadAndChecksTheRest)
{
    const MmPoints beyond = Rectangle({50, 0}, {100, 60});
    const std::vector<MmPoints> opening = {Rectangle({70, 27}, {75, 33})};
    BoardBuilder planes = BoardBuilder::FourLayers()
                              .Supply("GND", 0)
                              .Supply("VCC", 3.3)
                              .Area("GND", "Ground", beyond, opening)
                              .Area("VCC", "Power", beyond, opening)
                              .Pair("P", "N");
    RuleRun run(WithCapacitors(TopPair(kStraightPositive, kStraightNegative, {}, planes), {88}));
    const ODB_DRCRule rule = run.AddRule(DRCRULE_DIFF_PROPER_REFERENCE, {"P", "N"});
    run.Run();
    const Findings checked = FindingsOf(rule);
    ASSERT_THAT(checked, FindingsNear({{DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{50, 30}},
                                       {DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{70, 30}},
                                       {DRCERR_DIFF_PATH_BYPASS, "P", MmPoint{75, 30}}},
                                      1.0_mm));

    for (const char* net : {"P", "N"})
    {
        const auto notSeenByThePartner = ODB_DRCTraceRefItem::Create();
        notSeenByThePartner.SetArea(AreaOfNet("GND"));
        notSeenByThePartner.SetWidth(Mm(1));
        (*TracesOf(NetNamed(net)).begin()).AddReference(notSeenByThePartner);
    }
    const ExpectedAssertions assertions;
    run.Run();
    Findings expected = checked;
    expected.push_back(kNotChecked);
    EXPECT_THAT(FindingsOf(rule), FindingsNear(expected, 0));
    EXPECT_THAT(assertions.Messages(), AllOf(Not(IsEmpty()), Each(std::string("Wrong reference!!!"))));
    EXPECT_THAT(assertions.Files(), Each(testing::HasSubstr("DiffNetProperReferenceVerification")));
}

TEST(PairRules, CheckThePairsOfEnabledClassesOnly)
{
    for (const eDRCRuleType type : kPairRules)
    {
        RuleRun run(
            TopPair({{10, 30.4}, {90, 30.4}, {90, 55}}, kStraightNegative).AntiPads().NetClass("Fast", {"P", "N"}));
        const ODB_DRCRule rule = run.AddRule(type, {}, {"Fast"});
        run.Run();
        EXPECT_THAT(FindingsOf(rule), AllOf(Not(IsEmpty()), Each(Field(&Finding::netClass, "Fast"))));

        rule.EnableNetClass(NetClassNamed("Fast"), false);
        run.Run();
        EXPECT_THAT(FindingsOf(rule), IsEmpty());
    }
}

TEST(PairRules, SayWhenAPairCannotBeChecked)
{
    const Board withoutPins = Planes().Path("P", "Top", kStraightPositive).Path("N", "Top", kStraightNegative);
    const Board neverCoupled = TopPair({{10, 30.4}, {10, 55}}, {{10, 29.6}, {40, 29.6}}).AntiPads();
    for (const eDRCRuleType type : kPairRules)
    {
        EXPECT_THAT(RunRule(withoutPins, type), FindingsNear({kNotChecked}, 0));
        EXPECT_THAT(RunRule(neverCoupled, type), FindingsNear({kNotChecked}, 0));
        EXPECT_THAT(RunRule(Planes(), type), IsEmpty()) << "without any path";
    }
}

// Side by side for just their spacing, then apart: that stretch is no longer than the spacing, though a turned board's
// points, rounded, lengthen or shorten it by a unit.
TEST(PairRules, TakeAPairTogetherForJustItsSpacingAsNeverCoupled)
{
    const Board board = TopPair({{10, 30.25}, {10.5, 30.25}, {10.5, 50}}, {{10, 29.75}, {10.5, 29.75}, {10.5, 10}}, {},
                                Planes({Rectangle({5, 25}, {10.25, 35})}));
    for (const double degrees : {0.0, 17.0, 63.0, 200.0})
        for (const eDRCRuleType type : kPairRules)
            EXPECT_THAT(RunRule(Placement{.degrees = degrees}.Apply(board), type), FindingsNear({kNotChecked}, 0))
                << "turned by " << degrees;
}

TEST(PairRules, WantWholePairsAndPassOverWhatIsDisabled)
{
    for (const eDRCRuleType type : kPairRules)
    {
        RuleRun run(Planes().Net("CLK").NetClass("Mixed", {"N", "VCC"}));
        const ODB_DRCRule rule = run.AddRule(type, {"P", "CLK", "GND"}, {"Mixed"});
        rule.EnableNet(NetNamed("GND"), false);
        run.Run();
        EXPECT_THAT(DescriptionsOf(rule),
                    ElementsAre("Electrical net \"CLK\" is not differential", "Electrical net \"P\" is incomplete",
                                "Net \"VCC\" from class \"Mixed\" is power-supply",
                                "Electrical net \"VCC\" from class \"Mixed\" is not differential",
                                "Electrical net \"P\" from class \"Mixed\" is incomplete"));

        rule.EnableNetClass(NetClassNamed("Mixed"), false);
        rule.ExcludeNet(NetNamed("CLK"));
        rule.IncludeNet(NetNamed("N"));
        run.Run();
        EXPECT_THAT(FindingsOf(rule), IsEmpty());
        EXPECT_TRUE(rule.IsDone());
    }
}

TEST(PairRules, ShowTheirProgress)
{
    const std::pair<eDRCRuleType, std::string> cases[] = {
        {DRCRULE_DIFF_COMMON_MODE, "0 0 5 25 50 66 82 98 100 100 0 0 10 30 40 60 80 100 100 "},
        {DRCRULE_DIFF_PROPER_REFERENCE, "0 0 5 10 20 30 40 50 60 60 100 100 0 0 5 10 50 100 100 "}};
    for (const auto& [type, expected] : cases)
    {
        RuleRun run(TopPair(kStraightPositive, kStraightNegative)
                        .NetClass("A", {"P", "N"})
                        .NetClass("B", {})
                        .NetClass("C", {}));
        run.AddRule(type, {}, {"A", "B", "C"});
        run.progress.calls.clear();
        run.Run();

        std::string percents;
        for (const std::string& call : run.progress.calls)
            if (call.starts_with("SetPercent "))
                percents += call.substr(call.find(' ') + 1) + ' ';
        EXPECT_EQ(percents, expected);
    }
}
