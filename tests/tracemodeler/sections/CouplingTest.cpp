/*
 * Places neighbours around a 10 mm trace of net A, lets SectionedNet run the model on the board,
 * and compares the stretches it reports as text. Couplings are the neighbours within the coupling
 * distance, while partners are the stretches of a segment's twin in a differential pair. Both are
 * compared without regard to order in the case tables. The last test skips the board and hands
 * records straight to the step that settles overlaps between partners.
 */
#include "SectionedNet.h"
#include "tracemodeler/coupling/PartnerSearch.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

namespace
{

BoardBuilder Trace()
{
    return BoardBuilder::FourLayers().Path("A", "Top", {{0, 0}, {10, 0}});
}

BoardBuilder Beside(const MmPoints& points, const std::string& net = "B", const std::string& layer = "Top")
{
    return Trace().Path(net, layer, points);
}

// The planes are areas that end at x = `planeEnd`.
BoardBuilder AcrossPlanes(double planeEnd)
{
    // B lies on the far side of both planes. With `planeEnd` 19 they cover the two traces whole,
    // while with 5 the half from x = 5 to 10 lies open, and that is enough for B to couple over
    // its full length.
    return Beside({{0, 0.5}, {10, 0.5}}, "B", "Bottom")
        .Area("GND", "Ground", Rectangle({-9, -9}, {planeEnd, 9}))
        .Area("VCC", "Power", Rectangle({-9, -9}, {planeEnd, 9}));
}

struct SearchCase
{
    const char* name;
    Board board;
    SectionedNet::Texts entries;
    // Changes the context's defaults for one case; a case that needs the defaults leaves it out.
    SectionedNet::Settings settings;
};

} // namespace

TEST(CouplingSearch, FindsTheStretchesThatFaceASegment)
{
    const MmPoints parallel{{0, 0.5}, {10, 0.5}};
    // Ranges are fractions of the neighbour's length, not of A's. B from x = 5 to 25 faces A along
    // its first 5 of 20 mm, hence 0..0.25. B from (2, 3) to (8, 0) comes within 1 mm at y = 1, two
    // thirds of the way, hence 0.667..1.
    const SearchCase cases[] = {
        {"at the coupling distance", Beside({{5, 1}, {25, 1}}), {"B 0..0.25"}},
        {"beyond it", Beside({{5, 1.01}, {25, 1.01}}), {}},
        {"for more than its width", Beside({{9.8, 0.5}, {10.8, 0.5}}), {"B 0..0.2"}},
        {"for less", Beside({{9.9, 0.5}, {10.9, 0.5}}), {}},
        {"leaving the band", Beside({{2, 3}, {8, 0}}), {"B 0.667..1"}},
        {"too steep", Beside({{2, 5}, {8, 0}}), {}},
        {"not parallel", Beside({{2, 0.5}, {8, 0.6}}), {}, [](cTMContext& c) { c.noNonParallel = true; }},
        {"parallel", Beside(parallel), {"B 0..1"}, [](cTMContext& c) { c.noNonParallel = true; }},
        {"no distance", Beside({{2, 0}, {8, 0}}), {}, [](cTMContext& c) { c.couplingDistance = 0; }},
        {"itself only",
         Beside(parallel, "A").Path("B", "Top", parallel),
         {"A 0..1"},
         [](cTMContext& c) { c.traceCoupling = false; }},
        {"others only",
         Beside(parallel, "A").Path("B", "Top", parallel),
         {"B 0..1"},
         [](cTMContext& c) { c.selfCoupling = false; }},
        {"behind a plane", Beside(parallel, "B", "Bottom"), {}},
        {"behind a plane, without areas", Beside(parallel, "B", "Bottom"), {}, [](cTMContext& c) { c.noAreas = true; }},
        {"behind a plane that holds a neighbour",
         Beside(parallel, "B", "Ground").Path("C", "Power", parallel),
         {"B 0..1", "C 0..1"}},
        {"behind solid areas", Placement{.degrees = 30}.Apply(AcrossPlanes(19)), {}},
        {"past the end of the areas", AcrossPlanes(5), {"B 0..1"}},
        {"out of the layer range", AcrossPlanes(5), {}, [](cTMContext& c) { c.verticalLayers = 2; }},
    };
    for (const auto& [name, board, entries, settings] : cases)
        EXPECT_THAT(SectionedNet(board, "A", settings).Couplings(), UnorderedElementsAreArray(entries)) << name;
}

TEST(CouplingSearch, ListsANeighbourPairWholeAndFindsItsPartners)
{
    // N at 0.9 mm is within A's reach and P at 1.3 mm is not, yet P is loaded as N's twin, which
    // makes three nets. Segments 0, 1 and 2 are A, N and P. N and P face each other from x = 5 to
    // 10, the second half of N and the first half of P.
    SectionedNet net(Beside({{0, 0.9}, {10, 0.9}}, "N").Path("P", "Top", {{5, 1.3}, {15, 1.3}}).Pair("P", "N"), "A");

    EXPECT_EQ(net.context.ownENetCount, 1);
    EXPECT_EQ(net.context.eNets.size(), 3U);
    EXPECT_THAT(net.Couplings(), ElementsAre("N 0..1"));
    EXPECT_THAT(net.Partners(0), IsEmpty());
    EXPECT_THAT(net.Partners(1), ElementsAre("P 0..0.5"));
    EXPECT_THAT(net.Partners(2), ElementsAre("N 0.5..1"));
}

TEST(PartnerSearch, FindsTheStretchesOfTheTwin)
{
    // A twin is sought up to 100 mil, which is 2.54 mm, or up to the coupling distance where that
    // is larger. So 2.5 mm is found, 2.6 mm is not, and a coupling distance of 3 mm brings 2.6 mm
    // back in.
    const SearchCase cases[] = {
        {"within 100 mil", Beside({{5, 2.5}, {25, 2.5}}).Pair("A", "B"), {"B 0..0.25"}},
        {"beyond", Beside({{5, 2.6}, {25, 2.6}}).Pair("A", "B"), {}},
        {"within a larger coupling distance",
         Beside({{5, 2.6}, {25, 2.6}}).Pair("A", "B"),
         {"B 0..0.25"},
         [](cTMContext& c) { c.couplingDistance = Mm(3); }},
        {"switched off", Beside({{0, 1}, {10, 1}}).Pair("A", "B"), {}, [](cTMContext& c) { c.diffPairs = false; }},
        {"behind solid areas", AcrossPlanes(19).Pair("A", "B"), {}},
        {"whatever the layer range",
         AcrossPlanes(5).Pair("A", "B"),
         {"B 0..1"},
         [](cTMContext& c) { c.verticalLayers = 1; }},
        {"the nearer of two",
         Beside({{0, 2}, {20, 2}}).Path("B", "Top", {{-10, -1}, {30, -1}}).Pair("A", "B"),
         {"B 0..0.25", "B 0.25..0.5"}},
    };
    for (const auto& [name, board, entries, settings] : cases)
        EXPECT_THAT(SectionedNet(board, "A", settings).Partners(), UnorderedElementsAreArray(entries)) << name;
}

TEST(PartnerSearch, TheNearerOfTwoStretchesKeepsTheirOverlap)
{
    const auto resolve = [](std::vector<cTMPartnerRecord> records) {
        ResolvePartnerOverlaps(records);
        std::vector<cTMRange> ranges;
        for (const cTMPartnerRecord& record : records)
            ranges.push_back(record.range);
        return ranges;
    };
    const cTMRange near{0.2, 0.6};

    // The sign of the distance tells only the side: -30 is farther than 10, so the second record
    // gives up 0.4..0.6.
    EXPECT_THAT(resolve({{0, near, 10}, {1, {0.4, 0.9}, -30}}), ElementsAre(near, cTMRange{0.6, 0.9}));
    // A nearer stretch inside a farther one splits it, so the list can grow, here from two records
    // to three.
    EXPECT_THAT(resolve({{0, {0, 1}, 30}, {1, near, 10}}), ElementsAre(cTMRange{0, 0.2}, near, cTMRange{0.6, 1}));
    // The 1e-6 that sticks out is too little to keep. The record stays in the list with length 0
    // instead of being removed, so callers must expect empty ranges.
    EXPECT_THAT(resolve({{0, near, 10}, {1, {0.2 - 1e-6, 0.5}, 10}})[1].Length(), 0);
    // Records that differ in their last field do not compete, however much they overlap.
    EXPECT_THAT(resolve({{0, near, 10, 0}, {1, near, 30, 1}}), ElementsAre(near, near));
}
