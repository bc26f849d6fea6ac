/*
 * Checks the catalogue of groups and templates, the rules made from it, and the typed wrappers
 * that read and change them. Parameters are either stored or worked out from the knee frequency,
 * which can itself follow the nets of the rule. The pin reference tests derive the supply pins of
 * a signal pin from the chip models on the board. Several tests put more than one wrapper on a
 * rule, or delete or undo beneath a wrapper, to show that the answers come from the rule in the
 * database.
 */
#include "drc/rules/Catalog.h"
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "support/OpenModule.h"

#include <gmock/gmock.h>

using testing::Contains;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pointwise;

namespace
{

Board TwoSpeeds()
{
    // The two frequencies lie on either side of 1e9, the knee frequency that a rule has by
    // default, so values that follow a net can be told from the default ones.
    return BoardBuilder::TwoLayers().Net("SLOW", 1e7).Net("FAST", 2e9);
}

Board Chips()
{
    // The pins of U1 on SIG cover the outcomes of an assignment. X is on a net that is not a
    // supply, so "good" keeps V and G and loses X, while "unpowered" is left with nothing.
    // "unknown" has no model, and "confirmed" gets its reference by hand in the tests that need
    // it. R1 is on SIG too, but it is not a chip.
    return BoardBuilder::TwoLayers()
        .Supply("GND", 0)
        .Supply("VCC", 3.3)
        .Pin("U1.G", "GND", {0, 0})
        .Pin("U1.V", "VCC", {1, 0})
        .Pin("U1.X", "OTHER", {2, 0})
        .Pin("U1.good", "SIG", {3, 0}, {.high = {"V", "X"}, .low = {"G"}})
        .Pin("U1.unpowered", "SIG", {4, 0}, {.high = {"X"}})
        .Pin("U1.unknown", "SIG", {5, 0})
        .Pin("U1.confirmed", "SIG", {6, 0}, {.high = {"V"}})
        .Resistor("R1", "SIG", {7, 0}, "OTHER", {8, 0});
}

std::vector<double> ValuesOf(const CDRCRule& rule)
{
    std::vector<double> values;
    for (const RuleParam& param : rule.GetParamTable())
        values.push_back(rule.GetParam(param.id));
    return values;
}

template <class Range>
std::vector<std::string> NamesOf(const Range& range)
{
    std::vector<std::string> names;
    for (const auto& handle : range)
        names.emplace_back(handle.GetNamePtr());
    return names;
}

} // namespace

TEST(Catalog, ListsTheTemplatesUnderTheirGroups)
{
    std::vector<std::string> items;
    for (const CDRCRuleGroup& group : All<CDRCRuleGroup>())
    {
        for (const CDRCRuleTemplate& item : TemplatesOf(group))
            items.push_back(Format("%s: %d %s", group.GetName(), item.GetRuleType(), item.GetName()));
    }
    EXPECT_THAT(items, ElementsAre("Simple Geometry Checks: 1 Cross Area", "Plane Checks: 2 Proper Reference",
                                   "Differential Net Checks: 3 Common Mode",
                                   "Differential Net Checks: 4 Diff. Net Proper Reference",
                                   "Ondrel Custom: 5 OD Custom File"));
    EXPECT_TRUE(TemplatesOf(CDRCRuleGroup()).IsEmpty());

    for (const eDRCRuleType type : {DRCRULE_CROSS_AREA, DRCRULE_PROPER_REFERENCE})
    {
        // A template from an earlier group must not act as a starting point in this one: the step
        // fails and leaves the template invalid, so a loop over the group would end.
        CDRCRuleTemplate foreign(type);
        EXPECT_FALSE(CDRCRuleGroup(DRCGROUP_DIFFERENTIAL_NET).GetNextTemplate(foreign)) << type;
        EXPECT_FALSE(foreign.IsValid());
    }
}

// A group reaches its templates one after another in the catalogue, so a kind numbered after a later group's kinds
// has no place in the tree and no Add Rule.
TEST(Catalog, ReachesEveryKindFromItsOwnGroup)
{
    for (int type = 1; type <= kRuleKindCount; ++type)
    {
        const RuleKind& kind = GetRuleKind(static_cast<eDRCRuleType>(type));
        const CDRCRuleGroup group(kind.group);
        std::vector<int> reached;
        for (const CDRCRuleTemplate& item : TemplatesOf(group))
            reached.push_back(item.GetRuleType());
        EXPECT_THAT(reached, Contains(type)) << kind.name << " is not reached from " << group.GetName();
    }
}

TEST(Catalog, ATemplateMakesAndFindsTheRulesOfItsKind)
{
    const LoadedBoard loaded(TwoSpeeds());
    const CDRCRuleTemplate crossArea(DRCRULE_CROSS_AREA);
    crossArea.CreateRule();
    const ODB_DRCRule other = CDRCRuleTemplate(DRCRULE_CUSTOM_FILE).CreateRule();
    EXPECT_TRUE(crossArea.CreateRule().IsEnabled());

    // The numbers count rules of the same kind. The custom file rule made between these two does
    // not use one up, so they are (2) and (3).
    EXPECT_THAT(NamesOf(RulesOf(crossArea)), ElementsAre("Cross Area (2)", "Cross Area (3)"));
    EXPECT_TRUE(RulesOf(CDRCRuleTemplate(DRCRULE_DIFF_COMMON_MODE)).IsEmpty());

    other.SetRuleType(kRuleKindCount + 1);
    CDRCRuleTemplate unknown = crossArea;
    // A failed SetFromRule does not keep the former kind. The copy of the Cross Area template
    // becomes undefined and can no longer make a rule.
    EXPECT_FALSE(unknown.SetFromRule(other));
    EXPECT_EQ(unknown.GetRuleType(), -1);
    EXPECT_STREQ(unknown.GetName(), "Undefined");
    EXPECT_FALSE(unknown.CreateRule());
}

TEST(Rules, AutomaticValuesFollowTheKneeFrequencyUpToTheirCaps)
{
    const struct
    {
        eDRCRuleType type;
        const char* net;
        std::vector<double> values;
    } cases[] = {
        {DRCRULE_CROSS_AREA, "FAST", {2e9, 0.0015, 0.0075, 0.0075, 0.00075, 0.0045}},
        {DRCRULE_CROSS_AREA, "SLOW", {1e7, 0.02, 0.05, 0.05, 0.03, 0.05}},
        {DRCRULE_PROPER_REFERENCE, "FAST", {2e9, 0.0015, 0.00075, 0.0075, 0.15}},
        {DRCRULE_PROPER_REFERENCE, "SLOW", {1e7, 0.02, 0.03, 0.03, 0.15}},
        {DRCRULE_DIFF_COMMON_MODE, "FAST", {0.1, 0.3}},
        {DRCRULE_DIFF_PROPER_REFERENCE, "FAST", {2e9, 0.15, 0.0075}},
        {DRCRULE_DIFF_PROPER_REFERENCE, "SLOW", {1e7, 0.15, 0.02}},
    };
    const OpenModule module(TwoSpeeds());
    // The lengths shrink as the knee frequency rises. An anti-pad size of 0.003 at 1e9 becomes
    // 0.0015 at 2e9; at 1e7 it would be 0.3 and is cut to 0.02. The caps depend on the kind as
    // well: the bypass search distance stops at 0.03 for Proper Reference but at 0.02 for its
    // differential counterpart.
    for (const auto& [type, net, values] : cases)
    {
        const CDRCRule rule(module.AddRule(type, {net}));
        // Without this the rule would keep its stored 1e9, and the net would have no influence on
        // the values.
        rule.SetAuto(PARAM_KNEE_FREQUENCY, true);
        EXPECT_THAT(ValuesOf(rule), Pointwise(DoubleEq(), values)) << rule.GetName();
    }
    // A frequency of zero or less gives 0, not a division by zero or a negative size.
    EXPECT_EQ(DefineVoidSize(0), 0);
    EXPECT_EQ(DefineVoidSize(-1), 0);
}

TEST(Rules, ResolvingFreezesTheAutomaticValues)
{
    const OpenModule module(TwoSpeeds());
    const CDRCRuleCrossArea rule(module.AddRule(DRCRULE_CROSS_AREA, {"SLOW"}));
    // Three steps follow from here. The stored 1e9 gives 0.003. With the knee frequency taken from
    // SLOW the size is capped at 0.02 and frozen, so neither adding FAST nor resolving again
    // changes it. Once the frozen values are cleared, FAST decides with 2e9 and the size is
    // 0.0015.
    EXPECT_DOUBLE_EQ(rule.GetAntiPadSize(), 0.003);

    rule.SetAuto(PARAM_KNEE_FREQUENCY, true);
    rule.ResolveAutoParams();
    rule.GetRule().IncludeNet(NetNamed("FAST"));
    rule.ResolveAutoParams();
    EXPECT_EQ(rule.GetAntiPadSize(), 0.02);

    rule.ClearResolved();
    EXPECT_DOUBLE_EQ(rule.GetAntiPadSize(), 0.0015);
}

TEST(Rules, TakeTheirDefaultsFromTheActiveScheme)
{
    const OpenModule module(TwoSpeeds());
    module.SetPreference("Proper Reference", "RefCurrent", "0.4");
    module.SetPreference("Proper Reference", "RefCurrentAuto", "0");

    const CDRCRulePropRef rule(module.AddRule(DRCRULE_PROPER_REFERENCE));

    // The default flags of this kind are 480, or 0x1E0, as its stored record shows. Switching off
    // the automatic reference current takes away 0x80 and leaves 0x160.
    EXPECT_EQ(rule.GetUserFlags(), 0x160);
    EXPECT_EQ(rule.GetRefCurrent(), 0.4);
}

TEST(Rules, AWrapperOfAnotherKindOrOfADeletedRuleDoesNothing)
{
    const OpenModule module(TwoSpeeds());
    const CDRCRulePropRef rule(module.AddRule(DRCRULE_PROPER_REFERENCE));
    const CDRCRuleCrossArea wrong(rule.GetRule());

    // Setting through the wrong wrapper must be ignored, not written into the rule: the wrapper
    // itself reads 0 and the rule keeps its 1e9.
    wrong.SetParam(PARAM_KNEE_FREQUENCY, 5);
    EXPECT_FALSE(wrong.IsValid());
    EXPECT_EQ(wrong.GetKneeFrequency(), 0);
    EXPECT_EQ(rule.GetKneeFrequency(), 1e9);

    rule.GetRule().Delete();
    EXPECT_FALSE(rule.IsValid());
    EXPECT_EQ(rule.GetKneeFrequency(), 0);
    EXPECT_EQ(rule.GetPinRefCount(), 0);
}

TEST(Rules, AnOldWrapperDoesNotBringBackItsFileName)
{
    const LoadedBoard loaded(TwoSpeeds());
    CDRCRuleCustomFile rule;
    rule.Create();
    {
        // The inner block makes this wrapper go out of scope after the new name has been set. If
        // its destructor wrote back the name it was last given, "old.ctl" would return.
        const CDRCRuleCustomFile old(rule.GetRule());
        old.SetFileName("old.ctl");
        rule.SetFileName("new.ctl");
    }
    EXPECT_EQ(CDRCRuleCustomFile(rule.GetRule()).GetFileName(), "new.ctl");
}

TEST(PinRefs, ComeFromTheModelsOfChipsAndLeaveExistingOnesAlone)
{
    const OpenModule module(Chips());
    const CDRCRulePropRef rule(module.AddRule(DRCRULE_PROPER_REFERENCE, {"SIG"}));
    const ODB_DRCPinPowerReference confirmed = rule.GetPinRef(rule.FindOrAddPinRef(PinNamed("U1.confirmed")));
    confirmed.SetUserConfirmedValue(true);

    // The returned pins are those for which no reference could be made. The confirmed pin is not
    // among them, and its reference stays empty although its model names V.
    EXPECT_THAT(NamesOf(rule.AssignPinRefsFromBoard()), ElementsAre("unpowered", "unknown"));

    // Asking again finds the existing reference at index 1, behind the confirmed one at 0, and the
    // count stays at 2.
    EXPECT_EQ(rule.FindOrAddPinRef(PinNamed("U1.good")), 1);
    EXPECT_EQ(rule.GetPinRefCount(), 2);
    const ODB_DRCPinPowerReference assigned = rule.FindPinRef(PinNamed("U1.good"));
    EXPECT_FALSE(assigned.IsUserConfirmed());
    EXPECT_THAT(NamesOf(HighPinsOf(assigned)), ElementsAre("V"));
    EXPECT_THAT(NamesOf(LowPinsOf(assigned)), ElementsAre("G"));
    EXPECT_TRUE(confirmed.IsUserConfirmed());
    EXPECT_THAT(NamesOf(HighPinsOf(confirmed)), IsEmpty());
}

TEST(PinRefs, EveryWrapperOfARuleCountsTheSame)
{
    const OpenModule module(Chips());
    const CDRCRuleDiffPropRef rule(module.AddRule(DRCRULE_DIFF_PROPER_REFERENCE, {"SIG"}));
    CDRCRuleDiffPropRef assigned;
    CDRCRuleDiffPropRef attached;
    // Both wrappers are joined to the rule before the references exist, so a count copied at that
    // moment would still be 0 below.
    assigned = rule;
    attached.Attach(rule.GetRule());

    rule.AssignPinRefsFromBoard();

    EXPECT_EQ(assigned.GetPinRefCount(), 2);
    EXPECT_EQ(attached.GetPinRefCount(), 2);
}

TEST(PinRefs, AreUndoneWithTheParameters)
{
    const OpenModule module(Chips());
    const CDRCRulePropRef rule(module.AddRule(DRCRULE_PROPER_REFERENCE, {"SIG"}));
    CDRCDatabase& database = *module.manager.GetDatabase();
    database.EnableDBUndo(true);
    // Recorded after the rule was made, so undoing to it removes the references and the new knee
    // frequency but leaves the rule itself.
    const long checkpoint = database.RecordCheckpoint("edit");
    rule.AssignPinRefsFromBoard();
    rule.SetParam(PARAM_KNEE_FREQUENCY, 5e9);

    database.Undo(checkpoint);

    EXPECT_EQ(rule.GetKneeFrequency(), 1e9);
    EXPECT_FALSE(rule.FindPinRef(PinNamed("U1.good")));
    // Index 0 shows that the list is empty again after the undo, so that no slot of an undone
    // reference is left in front.
    EXPECT_EQ(rule.FindOrAddPinRef(PinNamed("U1.confirmed")), 0);
}
