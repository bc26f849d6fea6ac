/*
 * Takes rules through the text records in which they are stored, in both directions. StoredRulesOf
 * fills a module with rules and collects what it hands to the host; Reload feeds given records to
 * the database and collects what comes out again, so that whatever was refused is absent from the
 * result. BoardOf makes the names on the board from one word, which lets names that look like the
 * format itself run through the same path. The last two tests read rules through the CDRCRulesData
 * interface instead of as stored rules.
 */
#include "drc/DRCRulesData.h"
#include "support/BoardBuilder.h"
#include "support/LoadedBoard.h"
#include "support/OpenModule.h"

#include <gmock/gmock.h>

#include <random>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

// Every name on the board is made of the given word.
Board BoardOf(const std::string& word)
{
    Board board = BoardBuilder::TwoLayers()
                      .Supply("GND", 0)
                      .Pin("U.s", word + "1", {0, 0})
                      .Pin("U.h", "GND", {1, 0})
                      .Pin("U.l", "GND", {2, 0})
                      .Pin("U.m", "GND", {3, 0})
                      .Net(word + "2")
                      .NetClass(word + "A", {word + "3"})
                      .NetClass(word + "B", {word + "4"});
    // The word goes in after building, so the builder sees just the short form U.s. With the word
    // "N", component U becomes N and pin s becomes sN.
    board.components[0].name = word;
    for (BoardPin& pin : board.components[0].pins)
        pin.name += word;
    return board;
}

void AddPinRefs(const CDRCPinRefRule& rule)
{
    // The pins come in the order in which the board lists them: s, h, l, m. The first is the
    // signal pin, and the others serve as its high pin and its two low pins.
    const std::vector<ODB_DRCPin> pins = PinsOf(*All<ODB_DRCComp>().begin()).ToVector();
    const ODB_DRCPinPowerReference reference = rule.GetPinRef(rule.FindOrAddPinRef(pins[0]));
    reference.SetUserConfirmedValue(true);
    reference.IncludePowerHighReferencePin(pins[1]);
    reference.IncludePowerLowReferencePin(pins[2]);
    reference.IncludePowerLowReferencePin(pins[3]);
    // This reference stays empty and unconfirmed. The expected record of a proper reference rule
    // has a single PIN_REF line, so such a reference is not written.
    rule.FindOrAddPinRef(pins[1]);
}

void AddFindings(const ODB_DRCRule& rule, const std::string& word)
{
    // Two errors cover the two shapes of a stored finding. The first names a net directly, is
    // visible and has a position; the second reaches its net through a class, is hidden and has
    // none.
    for (const bool throughClass : {false, true})
    {
        const ODB_DRCError error = ODB_DRCError::Create();
        error.SetType(DRCERR_AREA_GAP);
        error.SetName(word);
        error.SetNet(NetNamed(word + (throughClass ? "3" : "1")));
        error.SetNetClass(throughClass ? NetClassNamed(word + "A") : ODB_DRCNetClass());
        error.SetHidden(throughClass);
        if (!throughClass)
            error.SetPosition({Mm(-1), Mm(2)});
        rule.AddError(error);
    }
    const ODB_DRCValidationError error = ODB_DRCValidationError::Create();
    error.SetType(DRCVAL_BOARD_PLANES);
    error.SetName(word);
    rule.AddValidationError(error);
}

// A rule of each kind, with all that a record can hold.
void AddRules(const OpenModule& module, const std::string& word)
{
    for (int type = 1; type <= kRuleKindCount; ++type)
    {
        const ODB_DRCRule rule = module.AddRule(eDRCRuleType(type), {word + "1", word + "2"}, {word + "A", word + "B"});
        rule.SetName(word);
        // The states vary with the kind, so that a flag which is lost or swapped in storing
        // differs for at least one of the rules.
        rule.Enable(type != DRCRULE_DIFF_COMMON_MODE);
        rule.SetDone(type % 2 == 0);
        rule.SetVerified(type > 2);
        rule.EnableNet(NetNamed(word + "2"), false);
        rule.EnableNetClass(NetClassNamed(word + "B"), false);
        CDRCRuleCustomFile(rule).SetFileName(word);
        // Kinds without pin references are skipped, since AddPinRefs uses the references that it
        // makes without checking them.
        if (FindRuleKind(type)->hasPinRefs)
            AddPinRefs(CDRCPinRefRule(rule));
        AddFindings(rule, word);
    }
}

std::vector<StoredRule> StoredRulesOf(const std::string& word)
{
    OpenModule module(BoardOf(word));
    AddRules(module, word);
    module.HandOver();
    return module.host.GetRules();
}

// What the module hands back after loading these.
std::vector<StoredRule> Reload(OpenModule& module, std::vector<StoredRule> rules)
{
    module.host.SetRules(std::move(rules));
    // Loading replaces the rules that are there. The tests rely on this when they pass one module
    // through many cases and count the rules after each.
    module.manager.GetDatabase()->LoadRules(module.host);
    module.HandOver();
    return module.host.GetRules();
}

void Damage(std::string& text, std::mt19937& random)
{
    // The length is given because the last of the ten characters is a NUL, where construction from
    // a plain literal would stop.
    const std::string telling("\n\" ,:-(e9\0", 10);
    // The text must not be empty here, or the remainder would divide by zero. Cutting can leave it
    // empty, which is why the loop below tests for that before it picks a byte.
    if (random() % 3 == 0)
        text.resize(random() % text.size());
    for (int count = random() % 4; count > 0 && !text.empty(); --count)
    {
        const char byte = random() % 2 ? telling[random() % telling.size()] : static_cast<char>(random());
        text[random() % text.size()] = byte;
    }
}

} // namespace

TEST(Records, AreWrittenInTheStoredFormat)
{
    // Rules come back in the order of their kinds, starting from 1, so rules[1] is the rule with
    // ID 2.
    const std::vector<StoredRule> rules = StoredRulesOf("N");

    ASSERT_EQ(std::ssize(rules), kRuleKindCount);
    // The record holds just the disabled net and class, N2 and NB; the full lists are stored
    // beside it and checked below. Done and verified do not appear in the text.
    EXPECT_EQ(rules[1].record, R"(RULE (V:1.0)
ID:2
NAME:"N"
ENABLED:1
NET_DISABLED:"N2"
NETCLS_DISABLED:"NB"
TYPE_SPEC
KF:1.000000e+09, AP:3.000000e-03, MRL:1.500000e-03, RCA:1.500000e-01, BSD:1.500000e-02, FLAGS:480
PIN_REF: "N" "sN", H="hN", L="lN", L="mN"
END RULE

)");
    EXPECT_THAT(rules[0].record, HasSubstr("\nKF:1.000000e+09, AP:3.000000e-03, GW:1.500000e-02, VS:1.500000e-02, "
                                           "MRL:1.500000e-03, OSZ:9.000000e-03, FLAGS:1984\nEND"));
    EXPECT_THAT(rules[2].record, HasSubstr("\nDR:1.000000e-01, SR:3.000000e-01, FLAGS:48\nEND"));
    EXPECT_THAT(rules[3].record, HasSubstr("\nKF:1.000000e+09, RCA:1.500000e-01, BSD:1.500000e-02, FLAGS:112\nPIN"));
    EXPECT_THAT(rules[4].record, HasSubstr("\nTYPE_SPEC\nFILE:\"N\"\nEND"));

    EXPECT_THAT(rules[0].nets, ElementsAre("N1", "N2"));
    EXPECT_THAT(rules[0].netClasses, ElementsAre("NA", "NB"));
    // Positions are written in metres, so Mm(-1) becomes -1.000000e-03. The second error was given
    // no position, and its record has no POS line at all.
    EXPECT_EQ(rules[0].errors.at(0).record, "ERROR (V:1.0)\nID:4\nPOS:(-1.000000e-03 2.000000e-03)\nHIDE:0\nDESCR: "
                                            "\"N\"\nNET: \"N1\"\nCLASS: \"\"\nEND ERROR\n\n");
    EXPECT_EQ(rules[0].errors.at(1).record,
              "ERROR (V:1.0)\nID:4\nHIDE:1\nDESCR: \"N\"\nNET: \"N3\"\nCLASS: \"NA\"\nEND ERROR\n\n");
    EXPECT_EQ(rules[0].validationErrors.at(0).record,
              "VALIDATION_ERROR (V:1.0)\nID:2\nDESCR: \"N\"\nNET: \"\"\nCLASS: \"\"\nEND VALIDATION_ERROR\n\n");
}

TEST(Records, ComeBackUnchangedThroughTheRulesFileWhateverTheNames)
{
    // The words imitate what a reader could trip over: blanks and commas at the edges, keywords of
    // the format, quotes and backslashes, line breaks that seem to end the rule, great length and
    // letters outside ASCII.
    const std::string words[] = {"plain",
                                 " two words, ",
                                 "GRID:1",
                                 "POS:(1 2) HIDE:1 NAME: ENABLED:0 DESCR: NET: CLASS: END ERROR",
                                 "TYPE_SPEC PIN_REF: FILE: H= L=",
                                 std::string(300, 'x'),
                                 "Größe Ω 時計",
                                 "\"%s\\5\"x\"",
                                 "line\nID:9\nEND RULE",
                                 "RULE (V:1.0) ERROR (V:1.0) VALIDATION_ERROR (V:1.0)"};
    const TemporaryFolder folder;
    for (const std::string& word : words)
    {
        const std::vector<StoredRule> rules = StoredRulesOf(word);
        WriteRulesFile(folder.Path("rules.json"), rules);

        // The board is built from the same word, because nets, classes and pins are found again by
        // name and those not on the board would be left out.
        OpenModule module(BoardOf(word), ReadRulesFile(folder.Path("rules.json")));
        module.HandOver();

        EXPECT_EQ(module.host.GetRules(), rules) << word;
    }
}

TEST(Records, ARuleThatCannotBeReadIsDropped)
{
    OpenModule module(BoardOf("N"));
    const std::string unknown = "RULE (V:1.0)\nID:" + std::to_string(kRuleKindCount + 1) + "\n";
    // The first group shows what is tolerated: another version number, unknown lines, a missing
    // name, and for kind 3 a missing TYPE_SPEC. Kinds 1 and 5 are dropped without their parameter
    // or FILE line. The first ID decides, so a valid ID:1 after an unknown one does not help. In
    // the last case the heading stands inside a quoted name and does not count as a second rule.
    const std::pair<std::string, long> cases[] = {
        {"\nRULE (V:7.3)\n\nunknown\nID:3\n", 1},
        {"RULE (V:1.0)\nID:5\nTYPE_SPEC\nFILE:\"\"\n", 1},
        {"", 0},
        {"RULE\nID:1\n", 0},
        {"(V:1.0) RULE\nID:1\n", 0},
        {"RULE (V:1.0)\nNAME:\"No type\"\n", 0},
        {unknown, 0},
        {unknown + "ID:1\n", 0},
        {"RULE (V:1.0)\nID:1\nNAME:\"\"\n", 0},
        {"RULE (V:1.0)\nID:5\nTYPE_SPEC\nEND RULE\n", 0},
        // Two rules in one record, one of them copied into it: the second would be lost at the next save.
        {"RULE (V:1.0)\nID:3\nTYPE_SPEC\nEND RULE\n\nRULE (V:1.0)\nID:1\nTYPE_SPEC\nEND RULE\n\n", 0},
        {"RULE (V:1.0)\nID:3\nTYPE_SPEC\n  RULE (V:1.0)\nID:1\nTYPE_SPEC\nEND RULE\nEND RULE\n", 0},
        {"RULE (V:1.0)\nID:3\nTYPE_SPEC\n\tRULE (V:1.0)\nID:1\nTYPE_SPEC\nEND RULE\nEND RULE\n", 0},
        {"RULE (V:1.0)\nID:3\nNAME:\"A\"\nERROR (V:1.0)\nID:1\nNET: \"N1\"\nEND ERROR\nTYPE_SPEC\n", 0},
        {"RULE (V:1.0)\nID:3\nNAME:\"A\"\nTYPE_SPEC\nEND RULE\n\tx RULE (V:1.0)\nID:1\nNAME:\"B\"\n", 0},
        {"RULE (V:1.0)\nID:3\nNAME:\"RULE (V:1.0)\"\nTYPE_SPEC\nEND RULE\n", 1},
    };
    for (const auto& [record, count] : cases)
        EXPECT_EQ(std::ssize(Reload(module, {{record}})), count) << record;
}

TEST(Records, WhatIsOutOfRangeOrNotOnTheBoardIsLeftOut)
{
    OpenModule module(BoardOf("N"));
    // The rule is readable as a whole, but most of its parts are not acceptable. N2 exists on the
    // board but is not among the rule's nets, so disabling it has no effect, and error 1, which
    // names it, is dropped. Error 2 has its ID after the end mark. Validation error 4 has no ID,
    // and 5 has the heading of another record.
    const StoredRule stored{.record = "RULE (V:1.0)\nID:2\nNAME:  \"Half \nNET_DISABLED:\"N2\"\nTYPE_SPEC\n"
                                      "BSD:0.01, KF:1e999, AP:-1, RCA:1.5, FLAGS:1\n"
                                      "PIN_REF: \"gone\" \"sN\"\nPIN_REF: \"N\" \"gone\"\n"
                                      "PIN_REF: N sN, L=\"lN\"\nPIN_REF: N sN, H=\"gone\", X=\"lN\", L=\"mN\"\n",
                            .nets = {"gone", "N1"},
                            .netClasses = {"gone"},
                            .errors = {{1, "ERROR (V:1.0)\nID:4\nNET: \"N2\"\n"},
                                       {2, "ERROR (V:1.0)\nNET: \"N1\"\nEND ERROR\nID:4\n"},
                                       {3, "ERROR (V:1.0)\nID:4\nNET: \"N1\"\n"}},
                            .validationErrors = {{4, "VALIDATION_ERROR (V:1.0)\n"}, {5, "ERROR (V:1.0)\nID:2\n"}}};

    const StoredRule loaded = Reload(module, {stored}).at(0);

    // The order of the parameters does not matter, so BSD survives. KF overflows, AP is negative
    // and RCA is out of range, so they become 0, as does MRL, which is not given. Of the pin
    // references, the first two name a component or pin that is not there. The last two are for
    // the same pin and the later one wins, without its unknown H pin and its unknown key X, which
    // leaves L="mN".
    EXPECT_EQ(loaded.record, "RULE (V:1.0)\nID:2\nNAME:\"Half\"\nENABLED:1\nTYPE_SPEC\n"
                             "KF:0.000000e+00, AP:0.000000e+00, MRL:0.000000e+00, RCA:0.000000e+00, BSD:1.000000e-02, "
                             "FLAGS:0\nPIN_REF: \"N\" \"sN\", L=\"mN\"\nEND RULE\n\n");
    EXPECT_THAT(loaded.nets, ElementsAre("N1"));
    EXPECT_THAT(loaded.errors, ElementsAre(testing::Field(&StoredFinding::id, 3)));
    EXPECT_TRUE(loaded.netClasses.empty() && loaded.validationErrors.empty());
}

TEST(Records, ADamagedRuleDoesNoHarmToTheOthers)
{
    const std::vector<StoredRule> sound = StoredRulesOf("N");
    OpenModule module(BoardOf("N"));
    // The fixed seed makes the damage the same in each run, so a failure can be repeated.
    std::mt19937 random(4);
    for (int round = 0; round < 3000; ++round)
    {
        const StoredRule& neighbour = sound[(round + 1) % sound.size()];
        StoredRule damaged = sound[round % sound.size()];
        for (std::string* text : {&damaged.record, &damaged.errors[0].record, &damaged.validationErrors[0].record})
            Damage(*text, random);

        // The damaged rule sits between two copies of a rule of another kind. It may be dropped or
        // kept, which gives two or three rules, but nothing of it may spill over into what is read
        // before or after it.
        const std::vector<StoredRule> loaded = Reload(module, {neighbour, damaged, neighbour});

        ASSERT_THAT(loaded.size(), testing::AnyOf(2u, 3u)) << damaged.record;
        ASSERT_EQ(loaded.front(), neighbour) << damaged.record;
        ASSERT_EQ(loaded.back(), neighbour) << damaged.record;
    }
}

TEST(RulesData, DescribesEachRuleByItsKind)
{
    OpenModule module(BoardOf("N"));
    module.AddRule(DRCRULE_DIFF_COMMON_MODE);
    module.AddRule(DRCRULE_CUSTOM_FILE);
    // No kind has the number 9, so this rule must appear under the undefined group with an empty
    // record instead of being left out.
    module.AddRule(DRCRULE_CROSS_AREA).SetRuleType(9);
    const auto root = CDRCRulesData::Create(&module.host);

    std::vector<std::string> kinds;
    ForEachItem(root->GetRules(), [&](const iDRCRuleData& rule) {
        kinds.push_back(Format("%d %s/%s/%s", rule.GetGroupIndex(), rule.GetGroupName(), rule.GetTemplateName(),
                               rule.GetFamilyName()));
        EXPECT_EQ(rule.GetRulesData(), root.get());
        // A rule without nets or findings gives null for these lists, not an empty list, so
        // callers have to test before they iterate.
        EXPECT_FALSE(rule.GetNets() || rule.GetNetClasses() || rule.GetErrors() || rule.GetValidationErrors());
        EXPECT_EQ(GetRecordText(rule).empty(), rule.GetRuleType() == 9);
    });
    EXPECT_THAT(kinds, ElementsAre("2 Differential Net Checks/Common Mode/Tarnwell_built-in",
                                   "3 Ondrel Custom/OD Custom File/Ondrel", "8 Undefined/Undefined/Undefined"));
}

TEST(RulesData, LeadsFromFindingsAndNetsToTheHostsOwnNets)
{
    Board board = BoardOf("N");
    board.nets[1].clock = true;
    board.nets[1].frequency = 5e7;
    OpenModule module(board);
    AddRules(module, "N");
    const auto root = CDRCRulesData::Create(&module.host);
    const auto rules = root->GetRules();
    const auto errors = rules->GetAt(0)->GetErrors();
    const auto nets = root->GetNets();

    const iDRCErrorData& error = *errors->GetAt(0);
    EXPECT_EQ(error.GetRulesData(), root.get());
    // Compares addresses: the interface has to lead to the very net object that the module's board
    // holds, not to a copy with equal contents.
    EXPECT_EQ(error.GetNets()->GetAt(0), &module.board.nets[1]);
    EXPECT_THAT(error.GetPosition().value(), ElementsAre(testing::DoubleEq(-0.001), testing::DoubleEq(0.002)));
    // This error was added without a position and the validation error without a net; the first
    // gives an empty optional, the second a null list.
    EXPECT_FALSE(errors->GetAt(1)->GetPosition());
    EXPECT_FALSE(rules->GetAt(0)->GetValidationErrors()->GetAt(0)->GetNets());

    const iDRCNetData& net = *nets->GetAt(1);
    EXPECT_EQ(net.GetBoardDataInterface(), &module.board.nets[1]);
    EXPECT_TRUE(net.IsNetClock() && !net.IsNetIgnored());
    EXPECT_EQ(net.GetNetFrequency(), 5e7);
    // Net data that was not attached to a net ends the process when it is asked, instead of
    // returning a default.
    EXPECT_EXIT(CDRCNetData().IsNetClock(), testing::ExitedWithCode(1), "FATAL ERROR.*drc/DRCRulesData");
}
