/*
 * Checks that four rules report the same findings however one board is placed. Busy builds the
 * board, RunEveryRule runs the rules over it and collects their findings, and the test compares
 * the result for the board as given with that for each placement, to within 0.5 mm. Each rule must
 * find something first, since comparing empty lists would prove nothing.
 */
#include "RuleRun.h"
#include "host/Ranges.h"
#include "support/SameFindings.h"

#include <set>

namespace
{

// The test expects a finding from each of these, so a rule added here also needs something to
// report on the board that Busy builds.
constexpr eDRCRuleType kRules[] = {DRCRULE_CROSS_AREA, DRCRULE_PROPER_REFERENCE, DRCRULE_DIFF_COMMON_MODE,
                                   DRCRULE_DIFF_PROPER_REFERENCE};
const std::vector<std::string> kPair = {"P", "N"};
const PinOptions kThrough = {.through = true, .size = {0.6, 0.6}};

bool IsPairRule(eDRCRuleType type)
{
    return type == DRCRULE_DIFF_COMMON_MODE || type == DRCRULE_DIFF_PROPER_REFERENCE;
}

// The pair's rules over the pair, the others over every signal.
RuleFindings RunEveryRule(const Board& board)
{
    // The calls that list nets and collect findings take no board: they see what this object has
    // set up, so it must live until the findings are returned.
    RuleRun run(board);
    for (const eDRCRuleType type : kRules)
    {
        // Pair rules get P and N here. The others start without nets and are given each net that
        // is no supply, P and N among them.
        const ODB_DRCRule rule = run.AddRule(type, IsPairRule(type) ? kPair : std::vector<std::string>{});
        for (ODB_DRCNet net : All<ODB_DRCNet>())
            if (!IsPairRule(type) && !net.IsPowerSupply())
                rule.IncludeNet(net);
    }
    run.Run();
    return FindingsOfEveryRule();
}

// A pair that changes layers, with its chips.
void AddPair(BoardBuilder& board, const MmPoints& positive, const MmPoints& negative)
{
    // Each line changes layers at its third point, which ends the Top path, holds the via and
    // starts the Bottom path. It therefore needs at least four points, or nothing would run on
    // Bottom.
    for (const auto& [net, points] : {std::pair("P", positive), std::pair("N", negative)})
    {
        const MmPoints top(points.begin(), points.begin() + 3);
        const MmPoints bottom(points.begin() + 2, points.end());
        board.Path(net, "Top", top).Via(net, top.back()).Path(net, "Bottom", bottom);
    }
    // U3 sits on Top at the start of the lines, U4 on Bottom at their ends. Supply pins stand 2 mm
    // off: for P at (10, 63.4), V is at (10, 65.4).
    for (const auto& [chip, layer, ends] : {std::tuple("U3", "Top", std::pair(positive.front(), negative.front())),
                                            std::tuple("U4", "Bottom", std::pair(positive.back(), negative.back()))})
    {
        const auto [p, n] = ends;
        const PinOptions options = {.layer = layer, .high = {"V"}, .low = {"G"}};
        PinOptions paired = options;
        paired.pairedWith = "N";
        board.Pin(std::string(chip) + ".N", "N", n, options)
            .Pin(std::string(chip) + ".P", "P", p, paired)
            .Pin(std::string(chip) + ".V", "VCC", {p.x, p.y + 2}, kThrough)
            .Pin(std::string(chip) + ".G", "GND", {n.x, n.y - 2}, kThrough);
    }
}

// Something for each rule to find, and much for it to pass, along lines at many angles.
Board Busy()
{
    // A crosses the upright slot at (31, 14), and C the tilted hole near (63, 46). The two Power
    // areas leave a slanted gap 0.4 mm wide, which B crosses near (56, 43).
    BoardBuilder board = BoardBuilder::FourLayers()
                             .Supply("GND", 0)
                             .Supply("VCC", 3.3)
                             .Supply("V5", 5)
                             .Pair("P", "N")
                             .Component("U1", iBoardComponent::COMPONENT_CONNECTOR)
                             .Component("U2", iBoardComponent::COMPONENT_CONNECTOR)
                             .Area("GND", "Ground", Rectangle({0, 0}, {100, 70}),
                                   {Rectangle({30, 4}, {32, 24}), {{60, 40}, {66, 44}, {64, 47}, {58, 43}}})
                             .Area("VCC", "Power", {{0, 0}, {61.8, 0}, {51.8, 70}, {0, 70}})
                             .Area("V5", "Power", {{62.2, 0}, {100, 0}, {100, 70}, {52.2, 70}})
                             .Route("A", "Top", {{5, 14}, {45, 14}, {55, 21}, {95, 21}})
                             .Route("B", "Bottom", {{5, 52}, {40, 47}, {95, 33}})
                             .Route("C", "Top", {{50, 62}, {70, 37}, {80, 37}});
    // D goes from Top to Bottom and back, with a GND via 2.7 mm from its first change of layer and
    // another 4 mm from its second.
    board.Pin("U1.D", "D", {8, 30}).Path("D", "Top", {{8, 30}, {26, 36}}).Via("D", {26, 36});
    board.Path("D", "Bottom", {{26, 36}, {48, 29}}).Via("D", {48, 29}).Path("D", "Top", {{48, 29}, {80, 8}});
    board.Pin("U2.D", "D", {80, 8}).Via("GND", {27.5, 38.2}).Via("GND", {48, 33});
    board.Capacitor("C1", "VCC", {46, 25}, "GND", {47.5, 24.4}, kThrough)
        .Capacitor("C2", "GND", {70, 58}, "V5", {84, 63}, kThrough)
        .Capacitor("C3", "GND", {20, 30}, "VCC", {6, 22}, kThrough);
    // P runs on alone past the end of N, by 7 + 20.4 = 27.4 mm, so the two lines differ clearly in
    // length.
    AddPair(board, {{10, 63.4}, {30, 63.4}, {40, 55.4}, {60, 55.4}, {85, 50.4}, {92, 50.4}, {92, 30}},
            {{10, 62.6}, {30, 62.6}, {39.6, 54.6}, {60, 54.6}, {85, 49.6}});
    return board.AntiPads();
}

} // namespace

TEST(Orientation, EveryRuleFindsTheSameHoweverTheBoardIsPut)
{
    const Board board = Busy();
    const RuleFindings asGiven = RunEveryRule(board);
    std::set<std::string> rulesThatFound;
    for (const RuleFinding& finding : asGiven)
        rulesThatFound.insert(finding.rule);
    // The set holds each rule once, however many findings it has, so a size of four means that
    // none stayed silent.
    EXPECT_EQ(rulesThatFound.size(), std::size(kRules)) << testing::PrintToString(asGiven);

    for (const auto& [name, placement] : Orientations())
    {
        // The placement is passed along because the second list has its positions on the moved
        // board.
        const FindingDifferences differences =
            CompareFindings(asGiven, RunEveryRule(placement.Apply(board)), placement, 0.5_mm);
        EXPECT_TRUE(differences.IsEmpty()) << name << ":" << differences;
    }
}
