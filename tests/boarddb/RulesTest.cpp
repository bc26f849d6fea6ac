/*
 * Checks the rule side of the database: handles, undo, which nets a rule covers, findings and the
 * done status. Rules are created after a board is loaded and refer to its nets by name, so each
 * test needs a LoadedBoard first, which the fixture holds for most of them. Parameters hang on an
 * attribute of each rule as user data, so undo has to bring back this foreign data along with the
 * records.
 */
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"

#include <gmock/gmock.h>

#include <sstream>

using namespace testing;

namespace
{

// User data with a plain value and a list of handles. Clone makes a separate copy of both, so a
// later change to one object leaves the other alone.
struct Parameters : iDRCAttributeUserData
{
    std::unique_ptr<iDRCAttributeUserData> Clone() const override { return std::make_unique<Parameters>(*this); }

    int value = 0;
    std::vector<ODB_DRCPinPowerReference> references;
};

// The cast is unchecked. The rule must have the "Parameters" attribute with data of this type, as
// NewRule gives it.
Parameters& ParametersOf(const ODB_DRCRule& rule)
{
    return static_cast<Parameters&>(*rule.GetAttribute("Parameters").GetUserData());
}

// A and B have frequencies of their own, C and the pair do not. The class Fast holds P without its
// partner N.
Board SomeNets()
{
    return BoardBuilder::TwoLayers()
        .Net("A", 2e8)
        .Net("B", 5e9)
        .Net("C")
        .Pair("P", "N")
        .NetClass("Fast", {"B", "P", "A"})
        .Pin("U1.A", "A", {0, 0})
        .Pin("U1.V", "VCC", {1, 0})
        .Pin("U1.G", "GND", {2, 0});
}

ODB_DRCRule NewRule(const std::string& name, const std::vector<std::string>& nets)
{
    const ODB_DRCRule rule = ODB_DRCRule::Create();
    rule.SetName(name);
    const ODB_DRCAttribute attribute = ODB_DRCAttribute::Create("Parameters");
    attribute.SetUserData(std::make_unique<Parameters>());
    rule.Include(attribute);
    for (const std::string& net : nets)
        rule.IncludeNet(NetNamed(net));
    return rule;
}

ODB_DRCError AddError(const ODB_DRCRule& rule, const std::string& net, const ODB_DRCNetClass& netClass = {})
{
    const ODB_DRCError error = ODB_DRCError::Create();
    error.SetNet(NetNamed(net));
    rule.AddError(error);
    error.SetNetClass(netClass);
    return error;
}

void AddValidationError(const ODB_DRCRule& rule, const std::string& net)
{
    const ODB_DRCValidationError error = ODB_DRCValidationError::Create();
    error.SetNet(NetNamed(net));
    rule.AddValidationError(error);
}

template <class Range>
std::string Names(const Range& range)
{
    std::string names;
    for (const auto& handle : range)
        names += (names.empty() ? "" : " ") + std::string(handle.GetNamePtr());
    return names;
}

// All that undo must restore.
std::string DescribeRules()
{
    std::ostringstream text;
    for (const ODB_DRCRule& rule : All<ODB_DRCRule>())
    {
        text << rule.GetKey() << rule.GetNamePtr() << rule.GetID() << rule.GetUserFlags() << rule.IsEnabled()
             << rule.GetDoneStatus() << Names(NetsOf(rule)) << Names(NetClassesOf(rule)) << ';'
             << Names(rule.CreateRuleActiveNetsList()) << rule.GetAttribute("Parameters").GetValue()
             << ParametersOf(rule).value;
        for (const ODB_DRCPinPowerReference& reference : ParametersOf(rule).references)
            text << reference.GetSignalPin().GetFullName() << reference.IsUserConfirmed()
                 << Names(HighPinsOf(reference)) << '/' << Names(LowPinsOf(reference));
        for (const ODB_DRCError& error : ErrorsOf(rule))
            text << error.GetKey() << error.GetNamePtr() << error.IsHidden() << error.GetNet().GetErrorCount();
        text << '\n';
    }
    return text.str();
}

class Rules : public Test
{
protected:
    // Must be declared before the reference below, which is initialized from it.
    LoadedBoard loaded{SomeNets()};
    DBS_Database& database = loaded.GetDatabase();
};

TEST(Handles, StayInvalidWhenTheirRecordIsGoneAndItsMemoryUsedAgain)
{
    ODB_DRCNet net;
    ODB_DRCRule rule;
    {
        const LoadedBoard loaded(SomeNets());
        net = NetNamed("A");
        const ODB_DRCRule deleted = NewRule("Deleted", {"A"});
        const ODB_DRCError error = AddError(deleted, "A");
        const ODB_DRCAttribute attribute = deleted.GetAttribute("Parameters");
        // Deleting the rule also ends its error and attribute. The new rule may then take over the
        // freed memory, so the writes through the old handle that follow would damage "Kept" if
        // the handle still passed as valid.
        deleted.Delete();
        rule = NewRule("Kept", {"A"});
        AddError(rule, "B");
        deleted.SetName("Changed");
        deleted.Delete();

        EXPECT_FALSE(deleted || error || attribute);
        EXPECT_EQ(Names(RulesOf(net)), "Kept");
        EXPECT_EQ(net.GetErrorCount(), 0);
    }
    // Without a board there are no records and none can be created.
    EXPECT_TRUE(All<ODB_DRCNet>().IsEmpty());
    EXPECT_FALSE(ODB_DRCRule::Create());

    const LoadedBoard another(SomeNets());
    // The second board has the same contents, yet handles from the first must not come alive
    // again. Reading through them gives empty results.
    EXPECT_FALSE(net || rule);
    EXPECT_STREQ(net.GetNamePtr(), "");
    EXPECT_TRUE(PinsOf(net).IsEmpty());
    EXPECT_FALSE(net.GetAssNet().GetGraph());
}

TEST_F(Rules, UndoRestoresEverythingExactly)
{
    const ODB_DRCRule first = NewRule("First", {"C", "A", "B"});
    const ODB_DRCRule second = NewRule("Second with a name too long to be kept in place", {"P"});
    first.IncludeNetClass(NetClassNamed("Fast"));
    first.EnableNet(NetNamed("C"), false);
    const ODB_DRCPinPowerReference reference = ODB_DRCPinPowerReference::Create(PinNamed("U1.A"));
    reference.IncludePowerHighReferencePin(PinNamed("U1.V"));
    ParametersOf(first).references = {reference};
    ParametersOf(second).value = 7;
    const ODB_DRCError error = AddError(first, "A");
    AddError(second, "P").SetName("Broken");
    const std::string before = DescribeRules();
    database.EnableDBUndo(true);
    const long checkpoint = database.RecordCheckpoint("Dialog");

    // The second round shows that a checkpoint can be used again after an undo and that the
    // restored records can be changed and restored once more.
    for (int round = 0; round < 2; ++round)
    {
        second.Delete();
        const ODB_DRCRule third = NewRule("Third", {"N"});
        first.SetName("Renamed");
        first.SetUserFlags(0x40);
        first.Enable(false);
        // C was the first net and disabled. Taking it out and putting it back would lose both
        // facts, so undo has to restore its place and its state.
        first.ExcludeNet(NetNamed("C"));
        first.IncludeNet(NetNamed("C"));
        first.ExcludeNetClass(NetClassNamed("Fast"));
        first.GetAttribute("Parameters").SetValue("file");
        reference.ExcludePowerHighReferencePin(PinNamed("U1.V"));
        reference.IncludePowerLowReferencePin(PinNamed("U1.G"));
        reference.SetUserConfirmedValue(true);
        const ODB_DRCPinPowerReference added = ODB_DRCPinPowerReference::Create(PinNamed("U1.G"));
        ParametersOf(first).references.push_back(added);
        first.ClearErrors();
        const ODB_DRCError later = AddError(first, "B");
        database.Undo(checkpoint);

        EXPECT_EQ(DescribeRules(), before);
        // Records that were deleted or cleared come back under their old handles, while those made
        // after the checkpoint are gone.
        EXPECT_TRUE(second && error);
        EXPECT_FALSE(third || added || later);
    }
}

TEST_F(Rules, AForgottenCheckpointUndoesNothing)
{
    const long whileOff = database.RecordCheckpoint("Off");
    database.EnableDBUndo(true);
    NewRule("A", {});
    const long outer = database.RecordCheckpoint("Outer");
    NewRule("B", {});
    const long inner = database.RecordCheckpoint("Inner");
    // Takes back B and with it the inner checkpoint, which was recorded later. Undoing to inner
    // must then leave C alone, as must the checkpoint recorded while undo was off. Switching undo
    // off forgets outer too.
    database.Undo(outer);
    NewRule("C", {});
    database.Undo(inner);
    database.Undo(whileOff);
    database.EnableDBUndo(false);
    database.Undo(outer);

    EXPECT_EQ(Names(All<ODB_DRCRule>()), "A C");
}

TEST_F(Rules, OnlyEnabledNetsAndClassesCount)
{
    const ODB_DRCRule rule = NewRule("Rule", {"N", "C", "P", "N"});
    // A pair with both nets enabled appears once, as P, and the repeated N adds nothing. None of
    // these nets was given a frequency, so the result is 1e9.
    EXPECT_EQ(Names(rule.SearchAssociatedNets().found), "P C");
    EXPECT_EQ(rule.DefineRuleKneeFrequency_i(), 1e9);

    rule.EnableNet(NetNamed("P"), false);
    rule.IncludeNet(NetNamed("A"));
    EXPECT_EQ(Names(rule.SearchAssociatedNets().found), "C A");
    // With P disabled, N is left without its partner, and the pair moves to the incomplete ones.
    // A's 2e8 now counts, though it is below the 1e9 used before.
    EXPECT_EQ(Names(rule.SearchAssociatedNets().incomplete), "P");
    EXPECT_EQ(rule.DefineRuleKneeFrequency_i(), 2e8);

    rule.IncludeNetClass(NetClassNamed("Fast"));
    // The rule's own nets come first, then those that the class adds. P is disabled as a net but
    // active again through the class. The highest frequency, B's 5e9, now decides.
    EXPECT_EQ(Names(rule.CreateRuleActiveNetsList()), "N C A B P");
    EXPECT_EQ(Names(NetClassNamed("Fast").SearchAssociatedNets().incomplete), "P");
    EXPECT_EQ(rule.DefineRuleKneeFrequency_i(), 5e9);

    rule.EnableNetClass(NetClassNamed("Fast"), false);
    EXPECT_EQ(Names(rule.CreateRuleActiveNetsList()), "N C A");
    // Unlike the active list, this one keeps the disabled P.
    EXPECT_EQ(Names(NetsOf(rule)), "N C P A");
}

TEST_F(Rules, FindingsAreWalkedRuleByRuleAndNumberedTheSameInEveryRun)
{
    const ODB_DRCRule first = NewRule("First", {});
    NewRule("Clean", {});
    const ODB_DRCRule last = NewRule("Last", {});
    const ODB_DRCError ofLast = AddError(last, "A");
    AddError(first, "A");
    first.ClearErrors();
    const ODB_DRCError one = AddError(first, "A");
    const ODB_DRCError two = AddError(first, "B");
    const ODB_DRCError orphan = ODB_DRCError::Create();
    database.CollectGarbage();

    // The order follows the rules, not the time of creation: ofLast was made first and comes last.
    // Numbering starts again after ClearErrors, which gives two the ID 2. The orphan belongs to no
    // rule, so collecting garbage removes it.
    EXPECT_THAT(All<ODB_DRCError>().ToVector(), ElementsAre(one, two, ofLast));
    EXPECT_TRUE(All<ODB_DRCValidationError>().IsEmpty());
    EXPECT_EQ(two.GetID(), 2);
    EXPECT_EQ(NetNamed("A").GetErrorCount(), 2);
    EXPECT_FALSE(orphan);
}

TEST_F(Rules, TheDoneStatusNeverTakesNotRunForClean)
{
    const ODB_DRCNetClass fast = NetClassNamed("Fast");
    const ODB_DRCRule rule = NewRule("Rule", {"A", "C", "N"});
    rule.IncludeNetClass(fast);
    rule.EnableNet(NetNamed("N"), false);
    EXPECT_EQ(rule.GetDoneStatus(), DONE_NOT_RUN);
    rule.SetVerified(true);
    EXPECT_EQ(rule.GetDoneStatus(), DONE_VERIFIED);
    rule.SetDone(true);
    EXPECT_EQ(rule.GetDoneStatus(), DONE_CLEAN);
    // N is disabled, so finishing the rule says nothing about it. B is covered only through the
    // class and counts as clean, until another rule that has not run includes it as well.
    EXPECT_EQ(rule.GetDoneStatus(NetNamed("N")), DONE_NOT_RUN);
    EXPECT_EQ(NetNamed("B").GetDoneStatus(), DONE_CLEAN);
    const ODB_DRCRule other = NewRule("Other", {"B", "C"});
    EXPECT_EQ(NetNamed("B").GetDoneStatus(), DONE_NOT_RUN);

    // This error is booked to the class, so A as a net of the rule itself stays clean. Within the
    // class A has errors while other nets are clean, which is why both bits are set for it.
    AddError(rule, "A", fast);
    AddValidationError(other, "C");
    EXPECT_EQ(rule.GetDoneStatus(NetNamed("A")), DONE_CLEAN);
    EXPECT_EQ(rule.GetDoneStatus(fast, NetNamed("A")), DONE_ERRORS);
    EXPECT_EQ(rule.GetDoneStatus(fast), DONE_ERRORS | DONE_CLEAN);
    EXPECT_EQ(other.GetDoneStatus(), DONE_VALIDATION_ERRORS);
    // The status of a net joins the bits of its rules: a validation error from one, clean from the
    // other. Once that other rule has an error on C, its clean bit gives way to the error bit.
    EXPECT_EQ(NetNamed("C").GetDoneStatus(), DONE_VALIDATION_ERRORS | DONE_CLEAN);
    AddError(rule, "C");
    EXPECT_EQ(NetNamed("C").GetDoneStatus(), DONE_VALIDATION_ERRORS | DONE_ERRORS);
}

} // namespace
