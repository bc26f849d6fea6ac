/*
 * Builds small boards and checks how CReferenceBypass classes the tie between two points of the
 * planes: same copper, a conductor, a component or none. Hand-picked cases pin the limits of
 * reach, slot and fan-out, then a slow search over all candidates serves as the yardstick on a
 * random board. Both searches and the lookups by name work on the loaded board, so a test loads
 * one before it builds a bypass or converts a Place.
 */
#include "verify/bypass/ReferenceBypass.h"

#include "drc/DRCDatabase.h"
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "verify/geometry/StraightWay.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>

namespace
{

constexpr int kSearchDistance = Mm(5);
const PinOptions kThrough = {.through = true, .size = {0.6, 0.6}};

struct Place
{
    const char* net;
    const char* layer;
    MmPoint at;

    // Looks the names up only when a Place is used, so Places can be written down before a board
    // is loaded.
    operator LayerNetEntry() const { return {LayerNamed(layer), NetNamed(net), at}; }
};

// Ground on two layers, with a supply plane between them.
BoardBuilder Planes()
{
    const MmPoints outline = Rectangle({-30, -30}, {30, 30});
    return BoardBuilder::FourLayers()
        .Supply("GND", 0)
        .Supply("VCC", 3.3)
        .Area("VCC", "Power", outline)
        .Area("GND", "Bottom", outline)
        .Area("GND", "Ground", outline);
}

// On the top layer, each pad with a path to a via `fanOut` above it.
BoardBuilder WithSurfaceCapacitor(BoardBuilder board, MmPoint at, double fanOut)
{
    // Around (0, -7) with a fan-out of 5, the pads lie at (-1, -7) and (1, -7) and their vias at
    // (-1, -2) and (1, -2).
    board.Capacitor("C1", "VCC", {at.x - 1, at.y}, "GND", {at.x + 1, at.y});
    for (const auto& [net, x] : {std::pair("VCC", at.x - 1), std::pair("GND", at.x + 1)})
        board.Path(net, "Top", {{x, at.y}, {x, at.y + fanOut}}).Via(net, {x, at.y + fanOut});
    return board;
}

struct CollectedBypass : CReferenceBypass
{
    // Collects from the board loaded at that moment, so build it after the LoadedBoard it is asked
    // about.
    CollectedBypass()
    {
        SetSearchDistance(kSearchDistance);
        CollectCandidates([] {});
    }
};

// Reach is exclusive: a via 4.99 away ties the point, one at 5 does not. Fan-out is inclusive: at
// 5 the capacitor counts, while at 5.01 the vias are even nearer to the point but their paths are
// too long.
TEST(ReferenceBypass, ClassesHowTwoPointsAreTied)
{
    const Place ground = {"GND", "Ground", {0, 0}};
    const Place bottom = {"GND", "Bottom", {0, 0}};
    const Place power = {"VCC", "Power", {0, 0}};
    // Only 4 away from ground, but the slot between them extends 20 to either side. The via at (3,
    // 1) is about 3.2 from one point and 1.4 from the other, and so ties them across it.
    const Place beyondSlot = {"GND", "Ground", {4, 0}};
    const MmPoints slot = Rectangle({1, -20}, {2, 20});
    const struct
    {
        const char* name;
        BoardBuilder board;
        Place to;
        // For a chain this is the class of its last step. The via at (4, 0) leads to the bottom
        // plane, the capacitor's ground pin at (8, 0) is 4 further on, and its other pin at (8, 2)
        // is 3 from the target.
        eBypassClass expected;
    } cases[] = {
        {"open copper", Planes(), {"GND", "Ground", {25, 25}}, BYPASS_SAME_BLOT},
        {"no copper", Planes(), {"VCC", "Ground", {0, 0}}, BYPASS_NONE},
        {"long slot", Planes().Hole(slot), beyondSlot, BYPASS_NONE},
        {"one via near both sides", Planes().Hole(slot).Via("GND", {3, 1}), beyondSlot, BYPASS_SAME_BLOT},
        {"via just within reach", Planes().Via("GND", {4.99, 0}), bottom, BYPASS_CONDUCTOR},
        {"via just out of reach", Planes().Via("GND", {5, 0}), bottom, BYPASS_NONE},
        {"through-hole pin", Planes().Pin("J1.1", "GND", {-3, -3}, kThrough), bottom, BYPASS_CONDUCTOR},
        {"via to another net's plane", Planes().Via("GND", {2, 0}), power, BYPASS_NONE},
        {"capacitor", Planes().Capacitor("C1", "VCC", {-1, 2}, "GND", {1, 2}, kThrough), power, BYPASS_COMPONENT},
        {"resistor", Planes().Resistor("R1", "VCC", {-1, 2}, "GND", {1, 2}, kThrough), power, BYPASS_NONE},
        {"longest fan-out", WithSurfaceCapacitor(Planes(), {0, -7}, 5), power, BYPASS_COMPONENT},
        {"too long a fan-out", WithSurfaceCapacitor(Planes(), {0, -7}, 5.01), power, BYPASS_NONE},
        {"via, then open copper", Planes().Via("GND", {2, 0}), {"GND", "Bottom", {25, 25}}, BYPASS_SAME_BLOT},
        {"via, then capacitor",
         Planes().Via("GND", {4, 0}).Capacitor("C1", "VCC", {8, 2}, "GND", {8, 0}, kThrough),
         {"VCC", "Power", {11, 2}},
         BYPASS_COMPONENT}};
    for (const auto& [name, builder, to, expected] : cases)
    {
        // The cases are const, so each board is finished on a copy of its builder.
        const LoadedBoard board(BoardBuilder(builder).AntiPads());
        EXPECT_EQ(CollectedBypass().TestReferencePair(ground, to), expected) << name;
    }
}

// The via ties the two ground planes, but no capacitor ties the supply plane to them. Its point is
// therefore loose when the other side has ground alone.
TEST(ReferenceBypass, NamesTheSideThatHasALoosePoint)
{
    const LoadedBoard board(Planes().Via("GND", {2, 0}).AntiPads());
    const CollectedBypass bypass;
    const PlanePoints ground = {Place{"GND", "Ground", {0, 0}}};
    const PlanePoints both = {Place{"GND", "Bottom", {0, 0}}, Place{"VCC", "Power", {0, 0}}};
    EXPECT_EQ(bypass.GetMutualBypassLevel(both, both), MUTUAL_TIED);
    EXPECT_EQ(bypass.GetMutualBypassLevel(both, ground), MUTUAL_FIRST_LOOSE);
    EXPECT_EQ(bypass.GetMutualBypassLevel(ground, both), MUTUAL_SECOND_LOOSE);
}

// Tries every place of every candidate.
class ExhaustiveBypass
{
public:
    ExhaustiveBypass()
    {
        for (const BypassCandidate& candidate : FindBypassCandidates(kSearchDistance, [] {}))
        {
            std::vector<Touch>& touches = candidates.emplace_back();
            for (const BlotContact& contact : candidate.contacts)
                for (const SYS_Point position : contact.positions)
                    touches.push_back({{position, contact.blot}, contact.conductor});
        }
    }

    // Tries direct ties first, then ways that enter a candidate near a and leave it at another
    // touch, from which b must be tied directly. A way thus uses two candidates at most. Where
    // several classes are found, the lowest value wins.
    int Test(const BlotPoint& a, const BlotPoint& b) const
    {
        std::set<int> ties = TestDirectly(a, b);
        if (!ties.empty())
            return *ties.begin();
        for (const std::vector<Touch>& touches : candidates)
        {
            const auto entrance = std::ranges::find_if(touches, [&](const Touch& each) { return each.IsNear(a); });
            for (auto exit = touches.begin(); entrance != touches.end() && exit != touches.end(); ++exit)
                if (exit != entrance)
                    ties.merge(TestDirectly(*exit, b));
        }
        return ties.empty() ? BYPASS_NONE : *ties.begin();
    }

private:
    struct Touch : BlotPoint
    {
        int conductor = 0;

        bool IsNear(const BlotPoint& point) const
        {
            // Holes between the two points do not count here, only the distance.
            return blot == point.blot && Distance(position, point.position) < kSearchDistance;
        }
    };

    std::set<int> TestDirectly(const BlotPoint& a, const BlotPoint& b) const
    {
        if (a.blot == b.blot && IsStraightPathInBlot(a.blot, a.position, b.position, kSearchDistance))
            return {BYPASS_SAME_BLOT};
        // One touch near both points makes them the same blot even where the straight way fails.
        // Two touches of one conductor, such as the ends of a via, give a conductor, and touches
        // of different conductors a component.
        std::set<int> ties;
        for (const std::vector<Touch>& touches : candidates)
            for (const Touch& p : touches)
                for (const Touch& q : touches)
                    if (p.IsNear(a) && q.IsNear(b))
                        ties.insert(&p == &q                     ? BYPASS_SAME_BLOT
                                    : p.conductor == q.conductor ? BYPASS_CONDUCTOR
                                                                 : BYPASS_COMPONENT);
        return ties;
    }

    std::vector<std::vector<Touch>> candidates;
};

TEST(ReferenceBypass, FindsWhatAnExhaustiveSearchFinds)
{
    // The seed is fixed and braces evaluate from left to right, so each run gets the same board
    // and pairs.
    std::mt19937 random(1);
    // Steps of 0.01 from -15 to 14.99: a draw of 1234 gives 12.34 - 15 = -2.66.
    const auto anywhere = [&] { return MmPoint{random() % 3000 / 100.0 - 15, random() % 3000 / 100.0 - 15}; };
    BoardBuilder builder =
        Planes().Hole(Rectangle({-1, -25}, {0, 25})).Area("GND", "Top", Rectangle({-20, -20}, {20, 20}));
    // In turn from Ground to Bottom, Top to Ground and Top to Bottom, eight of each.
    for (int i = 0; i < 24; ++i)
        builder.Via("GND", anywhere(), i % 3 == 0 ? "Ground" : "Top", i % 3 == 1 ? "Ground" : "Bottom");
    for (int i = 0; i < 6; ++i)
    {
        // The ground pad lies at x = 15.99 at most, within the ground area of the top layer, so
        // only the supply pad is given a via.
        const MmPoint at = anywhere();
        builder.Capacitor("C" + std::to_string(i), "VCC", at, "GND", {at.x + 1, at.y}).Via("VCC", at);
    }
    const LoadedBoard board(builder.AntiPads());
    const CollectedBypass bypass;
    const ExhaustiveBypass exhaustive;

    std::set<int> seen;
    const auto pick = [&]() -> LayerNetEntry {
        const auto layer = random() % 4;
        return Place{layer == 2 ? "VCC" : "GND", std::array{"Top", "Ground", "Power", "Bottom"}[layer], anywhere()};
    };
    for (int i = 0; i < 1500; ++i)
    {
        const LayerNetEntry a = pick();
        const LayerNetEntry b = pick();
        const int expected = exhaustive.Test({a.point, FindBlotAtPoint(a.point, a.layer, a.net)},
                                             {b.point, FindBlotAtPoint(b.point, b.layer, b.net)});
        ASSERT_EQ(bypass.TestReferencePair(a, b), expected) << i;
        seen.insert(expected);
    }
    // Three kinds of tie, and none. Without this the comparison could pass on a board where some
    // class never turns up.
    EXPECT_THAT(seen, testing::SizeIs(4));
}

} // namespace
