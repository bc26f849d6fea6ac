// Each round damages the inputs in its own way, the same every time. DRC_DAMAGE_ROUNDS says how many rounds each test
// makes, and DRC_DAMAGE_FIRST with which it begins. A failed round leaves its files, and says where.

#include "BoardDamage.h"
#include "Samples.h"
#include "TextDamage.h"
#include "app/HostProgram.h"
#include "app/files/BoardFile.h"
#include "app/view/BoardWindow.h"
#include "support/BoardBuilder.h"
#include "system/Files.h"
#include "system/String.h"
#include "window/Application.h"

#include <gtest/gtest.h>

#include <map>

namespace fs = std::filesystem;

namespace
{

constexpr int kQuickRounds = 12;
// The exit status by which the host says that it will not take its input.
constexpr int kRefused = 2;

// The board file and the rules file both begin with "a.", and RunsOrIsRefused looks for that in
// the message of a refusal. Other names would need a change there too.
constexpr const char* kBoard = "a.board.json";
constexpr const char* kRules = "a.rules.json";
constexpr const char* kScheme = "a.pre";
constexpr const char* kControl = "control.txt";

// The contents of a folder, by name.
using Files = std::map<std::string, std::string>;

int FromEnvironment(const char* name, int absent)
{
    const char* text = std::getenv(name);
    return text ? ParseInt(text) : absent;
}

std::string ReadText(const std::string& path)
{
    std::error_code ignored;
    return ReadWholeFile(path, ignored);
}

Files ReadFiles(const TemporaryFolder& folder)
{
    Files files;
    for (const std::string& name : ListFiles(folder.Path()))
        files[name] = folder.Read(name);
    return files;
}

// Goes through the real writer, so the text has the form that the program itself gives a rules
// file.
std::string RulesFileText(const std::vector<StoredRule>& rules)
{
    const TemporaryFolder folder;
    WriteRulesFile(folder.Path(kRules), rules);
    return folder.Read(kRules);
}

// The preferences folder is the working folder, because the scheme is written there beside the
// board.
Outcome RunOn(const TemporaryFolder& folder, const Files& files)
{
    for (const auto& [name, content] : files)
        folder.Write(name, content);
    return StartHost(folder, Format("%s --preferences . --run", kBoard));
}

Files Example()
{
    return {{kBoard, ReadText(EXAMPLES_FOLDER "/example.board.json")},
            {kRules, ReadText(EXAMPLES_FOLDER "/example.rules.json")},
            {kScheme, ReadText(EXAMPLES_FOLDER "/preferences/Example.pre")}};
}

// With findings, a disabled net and a confirmed pin reference.
const std::vector<StoredRule>& RulesOfExampleAfterARun()
{
    // The host runs once, at the first call, and later rounds share the result. It depends on no
    // dice, so it does not matter which round comes first.
    static const std::vector<StoredRule> rules = [] {
        const TemporaryFolder folder;
        RunOn(folder, Example());
        std::vector<StoredRule> found = ReadRulesFile(folder.Path(kRules));
        // Both markers must be in the last record: insert throws if find comes back without a
        // position.
        std::string& pairRecord = found.back().record;
        pairRecord.insert(pairRecord.find("END RULE"), "PIN_REF: \"U1\" \"6\", H=\"4\", L=\"9\"\n");
        pairRecord.insert(pairRecord.find("TYPE_SPEC"), "NET_DISABLED:\"LVDS_N\"\n");
        return found;
    }();
    return rules;
}

Files WithDamagedBoardFile(Dice& dice)
{
    Files files = Example();
    files[kBoard] = DamageJson(files[kBoard], dice);
    return files;
}

// The board comes by value, so the caller's own is not damaged.
Files WithDamagedLayout(Board board, Dice& dice)
{
    // Made from the whole board. The damage neither renames nor removes nets, so the names in
    // these rules still fit afterwards.
    const std::string rules = RulesFileText(SampleRules(board, dice));
    DamageBoard(board, dice);
    return {{kBoard, BoardFileText(board)},
            {kRules, rules},
            {kScheme, Format("[Manager]\nActiveScheme=1\n[TWFS]\nAccuracy=%d\n", dice.Below(3))}};
}

Files WithDamagedExample(Dice& dice)
{
    return WithDamagedLayout(ReadBoardFile(EXAMPLES_FOLDER "/example.board.json"), dice);
}

Files WithDamagedSample(Dice& dice)
{
    return WithDamagedLayout(SampleBoard(dice), dice);
}

// Damages the JSON text itself, so the result may no longer parse. WithDamagedRecords keeps the
// JSON whole and damages only the strings within.
Files WithDamagedRulesFile(Dice& dice)
{
    Files files = Example();
    files[kRules] = DamageJson(RulesFileText(RulesOfExampleAfterARun()), dice);
    return files;
}

Files WithDamagedRecords(Dice& dice)
{
    std::vector<StoredRule> rules = RulesOfExampleAfterARun();
    for (StoredRule& rule : rules)
    {
        // A rule that does not run keeps its findings.
        if (dice.OneIn(3))
            rule.record.replace(rule.record.find("ENABLED:1"), 9, "ENABLED:0");
        // Comes after the switch to ENABLED:0, because damaged text may have lost the words that
        // replace looks for, and it would then throw.
        rule.record = DamageText(rule.record, dice);
        for (StoredFinding& error : rule.errors)
            error = {dice.OneOf({error.id, 0, -1, INT_MAX}), DamageText(error.record, dice)};
    }
    Files files = Example();
    files[kRules] = RulesFileText(rules);
    return files;
}

Files WithDamagedScheme(Dice& dice)
{
    const Board board = SampleBoard(dice);
    // Only these settings are damaged. The [Manager] part is put in front of them afterwards, so
    // the scheme stays marked as active.
    const std::string settings = "[Cross Area]\nKneeFrequency=2e9\nGapWidthAuto=0\nGapWidth=0.001\n"
                                 "[Proper Reference]\nRefCurrent=0.2\nBypassSearchDist=0.03\nAntiPadSize=0.002\n"
                                 "[Diff Net Proper Reference]\nRefCurrent=0.1\nBypassSearchDist=0.03\n"
                                 "[TWFS]\nAccuracy=1\nMaxHomogDiff=0.1\n";
    std::vector<StoredRule> rules = SampleRules(board, dice);
    // A rule without parameters takes the scheme's.
    for (StoredRule& rule : rules)
        rule.record.resize(rule.record.find("TYPE_SPEC"));
    // The module marks the scheme that it uses, unless it is marked already.
    return {{kBoard, BoardFileText(board)},
            {kRules, RulesFileText(rules)},
            {kScheme, "[Manager]\nActiveScheme=1\n" + DamageText(settings, dice)}};
}

Files WithDamagedControlFile(Dice& dice)
{
    const std::string control =
        "ODlibrary = " TINY_ENGINE_LIBRARY "\nproject = engine\ndesign = a.board\ndrc = 1.rules\n"
        "models = 2\nresult = result.txt\n";
    Files files = Example();
    files[kControl] = DamageText(control, dice);
    // The rule names its control file without a folder, which works because the host is started in
    // the folder that holds it.
    files[kRules] = RulesFileText({{Format("RULE (V:1.0)\nID:5\nENABLED:1\nTYPE_SPEC\nFILE:\"%s\"\n", kControl)}});
    return files;
}

// Expects nothing of the picture: the round passes if reading and painting get through. Grabbing
// makes the window paint at once, without waiting for events.
void DrawBoardAndFindings(const TemporaryFolder& folder)
{
    const Board board = ReadBoardFile(folder.Path(kBoard));
    RulesStorage storage(board, ReadRulesFile(folder.Path(kRules)));
    BoardWindow window(board, storage, [] {});
    window.show();
    window.grab();
}

// A custom rule's result file is named, but is no finding.
bool HasFindings(const std::string& output)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        if (!line.starts_with("result of a custom rule: "))
            return true;
    }
    return false;
}

// Passes if the host ran normally or, for input that need not be valid, refused it in one line.
// Either way the folder must hold the same files as before, except that a run may rewrite the
// rules file. The files come by value because the expected rules are exchanged below.
testing::AssertionResult RunsOrIsRefused(Files files, bool isValid)
{
    const TemporaryFolder folder;
    // For a custom rule: a folder to work in, and an editor that shows nothing.
    folder.Write("engine/result.txt", "");
    folder.Write("return-path-drc/registry.ini", "[Software\\Tarnwell\\DRCManager]\nGPEditor=true\n");
    const auto [status, output, errors] = RunOn(folder, files);

    // A refusal counts only where the damage can break a file, so valid input that is turned down
    // fails the round.
    const bool refused = !isValid && status == kRefused && errors.starts_with("drchost: a.") && LineCount(errors) == 1;
    // A scheme's values that no rule can hold are passed over, in one line.
    const bool warned = errors.starts_with("Warning: The preference scheme ") && LineCount(errors) == 1;
    // The status must agree with the output: 1 with findings, 0 without. A crash or a timeout
    // gives another status and matches neither case.
    const bool ran = (errors.empty() || warned) && status == (HasFindings(output) ? 1 : 0);
    if (!ran && !refused)
        return testing::AssertionFailure() << "status " << status << "\n" << errors;
    if (ran)
    {
        // After a run the rules file is taken as it now is; after a refusal it still has to equal
        // the input.
        files[kRules] = folder.Read(kRules);
        DrawBoardAndFindings(folder);
    }
    // The two files written into subfolders above are not in the expected set, so this relies on
    // ListFiles naming only what lies directly in the folder.
    return ReadFiles(folder) == files ? testing::AssertionSuccess() : testing::AssertionFailure() << "a file changed";
}

struct Damage
{
    const char* name;
    Files (*makeFiles)(Dice&);
    // The board file and the rules file are such that the host must take them, and the module each record.
    bool isValid;
};

// The name is the same each time, so a round that fails again replaces its own files. Nothing
// removes the folder, as it is there to be looked at.
fs::path Keep(const Files& files, const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("drc-damage-" + name);
    fs::create_directories(folder);
    for (const auto& [file, content] : files)
        EXPECT_FALSE(ReplaceFile(folder / file, content));
    return folder;
}

// The application is built before each test body, as DrawBoardAndFindings opens a window in the
// test's own process.
class Damaged : public testing::TestWithParam<Damage>
{
    CApplication application{APP_INTERACTIVE};
};

} // namespace

TEST_P(Damaged, GivesANormalRunOrOneClearLine)
{
    // The round number is the seed. With DRC_DAMAGE_FIRST=37 and DRC_DAMAGE_ROUNDS=1 only round 37
    // runs, with the same files as in a long series.
    const int first = FromEnvironment("DRC_DAMAGE_FIRST", 0);
    const int end = first + FromEnvironment("DRC_DAMAGE_ROUNDS", kQuickRounds);
    for (int round = first; round < end; ++round)
    {
        // New dice for each round, so that no round depends on those before it.
        Dice dice(round);
        const Files files = GetParam().makeFiles(dice);
        // What follows << is evaluated only on failure, so Keep writes nothing for rounds that
        // pass. It gets the input as it was, since the check worked on a copy.
        EXPECT_TRUE(RunsOrIsRefused(files, GetParam().isValid))
            << "See " << Keep(files, Format("%s-%d", GetParam().name, round));
    }
}

// Marked false are those whose damage can spoil the board file, the rules file or a record. The
// others must always run. The names end up in test names and in the folders of Keep, so they have
// to differ.
INSTANTIATE_TEST_SUITE_P(
    , Damaged,
    testing::Values(Damage{"BoardFile", WithDamagedBoardFile, false}, Damage{"ExampleLayout", WithDamagedExample, true},
                    Damage{"SampleLayout", WithDamagedSample, true}, Damage{"RulesFile", WithDamagedRulesFile, false},
                    Damage{"Records", WithDamagedRecords, false}, Damage{"Scheme", WithDamagedScheme, true},
                    Damage{"ControlFile", WithDamagedControlFile, true}),
    [](const auto& test) { return test.param.name; });
