/*
 * Builds a small board of about 40 by 20 mm and rules to run on it, both varied by dice. The board
 * always has two supplies, a signal that passes through a resistor, and a pair, laid over planes
 * with gaps at random places. Each step adds to the same builder and refers to layers, nets and
 * pins by name, so the names must agree between the functions. The throws are used up in a fixed
 * order, so a new throw changes every sample that follows from a seed.
 */
#include "Samples.h"

#include "drc/rules/RuleKinds.h"
#include "support/BoardBuilder.h"
#include "system/String.h"

namespace
{

BoardBuilder StackUp(Dice& dice)
{
    if (dice.OneIn(2))
        return BoardBuilder::FourLayers();
    BoardBuilder board;
    board.SignalLayer("Top").Dielectric().PlaneLayer("Ground").Dielectric().SignalLayer("Bottom");
    // Here Power lies beyond Bottom, so the lower signal layer runs between two planes. Both
    // stack-ups need layers with these four names, as the functions below use them.
    board.Dielectric(0.3, 3.5).PlaneLayer("Power");
    return board;
}

void AddSupplies(BoardBuilder& board, Dice& dice)
{
    const double split = dice.Between(3, 37);
    board.Supply("GND", 0).Supply("VCC", 3.3);
    board.Pin("U1.G", "GND", {2, 7}).Path("GND", "Top", {{2, 7}, {3, 7}}).Via("GND", {3, 7});
    board.Pin("U1.V", "VCC", {2, 8}, {.through = true}).Pin("U2.G", "GND", {38, 7}, {.through = true});
    board.Pin("U2.V", "VCC", {38, 8}).Path("VCC", "Top", {{38, 8}, {37, 8}}).Via("VCC", {37, 8});
    board.Capacitor("C1", "GND", {19, 8}, "VCC", {20, 8});
    board.Path("GND", "Top", {{19, 8}, {18, 8}}).Via("GND", {18, 8});
    board.Path("VCC", "Top", {{20, 8}, {21, 8}}).Via("VCC", {21, 8});
    // The slot in the ground plane and the gap in the power plane move in opposite ways. With
    // split = 10 the slot covers x from 10 to 11, and the power areas end at 30 and begin again at
    // 30.5.
    board.Area("GND", "Ground", Rectangle({0, 0}, {40, 20}), {Rectangle({split, 2}, {split + 1, 18})});
    board.Hole(Circle({dice.Between(5, 35), 5}, 2));
    board.Area("VCC", "Power", Rectangle({0, 0}, {40 - split, 20}));
    board.Area(dice.OneOf({"GND", "VCC"}), "Power", Rectangle({40.5 - split, 0}, {40, 20}));
    // Its upper edge at 4.7 lies 0.3 mm below the middle of the signal that runs at y = 5.
    board.Area("GND", "Top", Rectangle({4, 2}, {12, 4.7}));
}

void AddSignal(BoardBuilder& board, Dice& dice)
{
    // Pins V and G are added to U1 and U2 by AddSupplies.
    const PinOptions options{.high = {"V"}, .low = {"G"}};
    board.Pin("U1.1", "A", {2, 5}, options).Path("A", "Top", {{2, 5}, {10, 5}});
    board.Resistor("R1", "A", {10, 5}, "B", {11, 5}).ElectricalNet({"A", "B"});
    board.Path("B", "Top", {{11, 5}, {14, dice.Between(1, 7)}, {20, 5}}).Via("B", {20, 5});
    board.Path("B", "Bottom", {{20, 5}, {25, dice.Between(1, 7)}, {30, 5}}).Via("B", {30, 5});
    board.Path("B", "Top", {{30, 5}, {38, 5}}).Pin("U2.1", "B", {38, 5}, options);
    board.Path("B", "Top", {{30, 5}, {30, 2}}).Pin("U2.2", "B", {30, 2}, options);
}

void AddPair(BoardBuilder& board, Dice& dice)
{
    // Thrown once for both nets, so they bend together and keep their distance.
    const double bend = dice.Between(-3, 3);
    for (const auto& [net, other, y] : {std::tuple("P", "N", 13.2), std::tuple("N", "P", 12.8)})
    {
        const PinOptions options{.high = {"V"}, .low = {"G"}, .pairedWith = other};
        // Spreads the vias further than the tracks: 13.2 becomes 13.6 and 12.8 becomes 12.4, so
        // tracks 0.4 mm apart get vias 1.2 mm apart.
        const MmPoint via{20, y + (y - 13) * 2};
        board.Pin(Format("U1.%s", net), net, {2, y}, options);
        board.Path(net, "Top", {{2, y}, {6, y}, {9, y + bend}, {13, y + bend}, {16, y}, {19, y}, via}).Via(net, via);
        board.Path(net, "Bottom", {via, {21, y}, {36, y}}).Via(net, {36, y});
        board.Path(net, "Top", {{36, y}, {38, y}}).Pin(Format("U2.%s", net), net, {38, y}, options);
        board.Path(net, "Top", {{38, y}, {39, y}});
    }
    board.Resistor("R2", "P", {39, 13.2}, "N", {39, 12.8}).Pair("P", "N");
}

StoredRule Rule(eDRCRuleType type, std::vector<std::string> nets, Dice& dice)
{
    std::string record = Format("RULE (V:1.0)\nID:%d\nENABLED:1\nTYPE_SPEC\n", type);
    // Collects the bits of the parameters that are not written out. If those with bits 1 and 4 are
    // left out, the record ends with FLAGS:5.
    int automatic = 0;
    for (const RuleParam& param : GetRuleKind(type).params)
    {
        if (dice.OneIn(4))
            record += Format("%s:%e, ", param.recordKey, dice.OneOf({1e-300, dice.Magnitude(1e-10, 10), 1.0, 1e308}));
        else
            automatic |= param.autoBit;
    }
    return {.record = record + Format("FLAGS:%d\nEND RULE\n\n", automatic), .nets = std::move(nets)};
}

} // namespace

Board SampleBoard(Dice& dice)
{
    BoardBuilder board = StackUp(dice);
    AddSupplies(board, dice);
    AddSignal(board, dice);
    AddPair(board, dice);
    // The anti-pads come last, when all vias and areas are in place.
    return board.AntiPads();
}

// Two rules for each net and two for each joined net: six nets and two joined ones would give 12 +
// 4 = 16.
std::vector<StoredRule> SampleRules(const Board& board, Dice& dice)
{
    std::vector<StoredRule> rules;
    for (const BoardNet& net : board.nets)
    {
        for (const eDRCRuleType type : {DRCRULE_CROSS_AREA, DRCRULE_PROPER_REFERENCE})
            rules.push_back(Rule(type, {net.name}, dice));
    }
    for (const BoardElectricalNet& joined : board.electricalNets)
    {
        std::vector<std::string> names;
        // A joined net without a negative side adds nothing in the second turn, and still gets
        // both rules for pairs.
        for (const std::vector<int>& branch : {joined.nets, joined.negative})
            for (const int net : branch)
                names.push_back(board.nets[net].name);
        for (const eDRCRuleType type : {DRCRULE_DIFF_COMMON_MODE, DRCRULE_DIFF_PROPER_REFERENCE})
            rules.push_back(Rule(type, names, dice));
    }
    return rules;
}
