/*
 * Starts the built program as a process of its own in a scratch copy of the examples and judges it
 * by exit status, both output streams and the files it leaves. Status 0 means that nothing was
 * objected to, 1 that there are findings or validation errors, and 2 that the run could not be
 * done, with the reason on the error stream after "drchost: ". Several tests of failed runs also
 * compare the files with what they held before. Running out of memory is tested by a direct call
 * as well, in a child process.
 */
#include "HostProgram.h"
#include "app/files/BoardFile.h"
#include "app/files/FindingInfo.h"
#include "app/files/RulesFile.h"
#include "app/program/OutOfMemory.h"
#include "support/FakeEditor.h"
#include "system/Files.h"
#include "system/String.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>
#include <vector>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace
{

// Ends in a space so that options can be appended as they are. It names a preferences folder in
// the copy, which keeps the results independent of the user's own settings.
constexpr const char* kExample = "example.board.json --preferences preferences ";
constexpr const char* kRulesFile = "example.rules.json";

// The rule's name and every net that it covers; a net with an error has a "!".
std::string Verdicts(const Board& board, const StoredRule& rule)
{
    // The map sorts the names and merges a net that is listed both directly and through a class,
    // so the text does not depend on the order in the file.
    std::map<std::string, bool> failed;
    for (const std::string& net : rule.nets)
        failed[net] = false;
    for (const std::string& name : rule.netClasses)
    {
        for (const int net : std::ranges::find(board.netClasses, name, &BoardNetClass::name)->nets)
            failed[board.nets[net].name] = false;
    }
    // Comes last because it overwrites the false entries. A clean D3 and a failed D4 give " D3
    // !D4"; an error on a net that the rule does not list would show up too.
    for (const StoredFinding& error : rule.errors)
        failed[ReadFinding(error).net] = true;

    std::string text = ReadRuleName(rule) + ":";
    for (const auto& [net, hasError] : failed)
        text += (hasError ? " !" : " ") + net;
    return text;
}

// Starts the built program, without a display, in a copy of the examples.
class DrcHost : public testing::Test
{
protected:
    // Tests overwrite and damage these files, so each test gets its own copy.
    DrcHost() { std::filesystem::copy(EXAMPLES_FOLDER, folder.Path(), std::filesystem::copy_options::recursive); }

    Outcome Start(const std::string& arguments) const { return StartHost(folder, arguments); }
    Outcome StartOnExample(const std::string& options) const { return Start(kExample + options); }
    std::vector<StoredRule> Rules() const { return ReadRulesFile(folder.Path(kRulesFile)); }

    TemporaryFolder folder;
};

} // namespace

TEST_F(DrcHost, EachKindOfRulePassesOneNetOfTheExampleAndObjectsToAnother)
{
    const Outcome outcome = StartOnExample("--run");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.errors, "");

    const Board board = ReadBoardFile(folder.Path("example.board.json"));
    std::vector<std::string> verdicts;
    long findingCount = 0;
    for (const StoredRule& rule : Rules())
    {
        EXPECT_TRUE(rule.done) << rule.record;
        EXPECT_THAT(rule.validationErrors, IsEmpty()) << rule.record;
        verdicts.push_back(Verdicts(board, rule));
        findingCount += std::ssize(rule.errors);
    }
    // A pair's findings are on its positive net.
    EXPECT_THAT(verdicts, ElementsAre("Plane crossings: D0 D1 D2 D3 !D4 !D5 !D6 !D7 !SPI_DAT !SPI_SCK",
                                      "Clock returns: CLK_MEM !CLK_OUT", "Pair skew: CAM_N !CAM_P USB_N USB_P",
                                      "Pair returns: LVDS_N !LVDS_P USB_N USB_P"));

    // One line for each finding and nothing else on the output.
    EXPECT_EQ(LineCount(outcome.output), findingCount);
    EXPECT_THAT(outcome.output, HasSubstr("error: rule \"Plane crossings\", net SPI_SCK at (60.00, 13.00): "));
}

TEST_F(DrcHost, ASecondRunWritesTheSameFile)
{
    StartOnExample("--run");
    const std::string first = folder.Read(kRulesFile);
    // This run starts from the file that the first one saved, so findings already stored must
    // neither pile up nor change.
    EXPECT_EQ(StartOnExample("--run").status, 1);
    EXPECT_EQ(folder.Read(kRulesFile), first);
}

TEST_F(DrcHost, AKillAtAnyMomentLeavesTheOldRulesFileOrTheNewOneWhole)
{
    constexpr int kMoments = 24;
    const std::string before = folder.Read(kRulesFile);
    // The time of one undisturbed run sets the scale for the kills below.
    const auto start = std::chrono::steady_clock::now();
    StartOnExample("--run");
    const std::chrono::duration<double> wholeRun = std::chrono::steady_clock::now() - start;
    const std::string after = folder.Read(kRulesFile);
    // If the run changed nothing, the comparison in the loop would hold whatever the program did.
    ASSERT_NE(after, before);

    for (int moment = 0; moment < kMoments; ++moment)
    {
        // Spreads the kills evenly up to the full time: for a run of 2.4 seconds they come at 0.1,
        // 0.2 and so on to 2.4.
        const double seconds = wholeRun.count() * (moment + 1) / kMoments;
        SCOPED_TRACE(seconds);
        // An earlier round may have got as far as saving, so each one starts from the old file
        // again.
        folder.Write(kRulesFile, before);
        StartHostAndKill(folder, kExample + std::string("--run"), seconds);
        const std::string left = folder.Read(kRulesFile);
        // Timing decides which of the two is left, so either will do, but not a part or a mixture.
        EXPECT_TRUE(left == before || left == after);
    }
}

TEST_F(DrcHost, ValidatesWithoutRunning)
{
    const Outcome sound = StartOnExample("--validate");
    EXPECT_EQ(sound.status, 0);
    // Joined, so that one comparison shows both streams to be empty.
    EXPECT_EQ(sound.output + sound.errors, "");
    StoredRule rule = Rules().at(0);
    // The validation is saved in the rules file, but the rule does not count as run.
    EXPECT_TRUE(rule.verified);
    EXPECT_FALSE(rule.done);

    // The rule is otherwise the one that has just passed, so the objection can only come from this
    // net.
    rule.nets = {"GND"};
    WriteRulesFile(folder.Path("other.json"), {rule});
    const Outcome unsound = StartOnExample("--validate --rules other.json");
    EXPECT_EQ(unsound.status, 1);
    EXPECT_THAT(unsound.output, StartsWith("validation error: rule \"Plane crossings\", net GND: "));
}

TEST_F(DrcHost, AMessageBoxDoesNotHoldUpABatchRun)
{
    // Leaves out the preferences option, which gives rise to a warning. The warning has to go to
    // the error stream and the run has to end by itself with status 0.
    const Outcome outcome = Start("example.board.json --validate");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "Warning: DRC preferences file not found!\n");
}

TEST_F(DrcHost, SaysWhichValuesOfTheSchemeArePassedOver)
{
    // Tries not-a-number, a negative size and both infinities. KneeFrequencyAuto=0 is a usable
    // value and so is missing from the expected message.
    folder.Write("preferences/Example.pre", "[Manager]\nActiveScheme=1\n[Cross Area]\nKneeFrequency=nan\n"
                                            "KneeFrequencyAuto=0\nAntiPadSize=-1\nGapWidth=inf\nObstacleSize=-inf\n");
    const Outcome outcome = StartOnExample("--validate");
    // Values passed over are only warned of; the validation goes on with the built-in ones.
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "Warning: The preference scheme \"Example\" has values that no rule can hold, and the "
                              "built-in ones are taken in their place: [Cross Area] KneeFrequency, AntiPadSize, "
                              "GapWidth, ObstacleSize.\n");
}

TEST_F(DrcHost, SaysInOneLineWhatIsUnusableAndChangesNoFile)
{
    const std::string rules = folder.Read(kRulesFile);
    // A number where the record's text belongs; the message is expected to name the place as
    // rules[0].record.
    const std::string brokenRules = R"({"format": 1, "rules": [{"record": 7}]})";
    folder.Write("broken.json", brokenRules);
    // The module cannot read the first record, and a run would save the file without it.
    const std::string unreadRules = Format(R"({"format": 1, "rules": [{"record": "garbage"}, {"record": %s}]})",
                                           nlohmann::json(Rules().at(0).record).dump().c_str());
    // The second record is a good one, so a run that merely skipped the first would have something
    // to save.
    folder.Write("unread.json", unreadRules);
    // A block copied within a record: the run would read the first rule and save the file without the second.
    const std::string twiceRules = Format(R"({"format": 1, "rules": [{"record": %s}]})",
                                          nlohmann::json(Rules().at(0).record + Rules().at(1).record).dump().c_str());
    folder.Write("twice.json", twiceRules);
    // The same within a finding, which a rule keeps while it is disabled.
    StoredRule disabled = Rules().at(0);
    disabled.errors = {{1, "ERROR (V:1.0)\nID:3\nNET: \"D4\"\nEND ERROR\n\nERROR (V:1.0)\nID:3\nNET: \"D5\"\n"}};
    WriteRulesFile(folder.Path("findings.json"), {disabled});
    // Read back because the writer decides the exact text, which is compared at the end.
    const std::string twiceFindings = folder.Read("findings.json");
    // Opening a pipe for reading waits until someone writes to it, so the program has to look at
    // the kind of file first or it would hang.
    mkfifo(folder.Path("pipe.board.json").c_str(), S_IRUSR | S_IWUSR);
    std::filesystem::create_directory(folder.Path("elsewhere"));
    // The folder exists but the file does not, so a save that followed the link would create it.
    // The last expectation looks for that.
    std::filesystem::create_symlink("elsewhere/outside.json", folder.Path("dangling.json"));
    // The parser kept all of it for the message, eight bytes for each line end.
    constexpr long kBlankLines = 120'000'000;
    folder.Write("blank.board.json", std::string(kBlankLines, '\n') + '\x01');
    const std::string example = kExample;
    // Each pair holds the arguments and a part of the message. An option followed by another
    // option counts as lacking its value, so "--rules --run" does not look for a file called
    // "--run".
    const std::pair<std::string, std::string> cases[] = {
        {"", "the board is missing; usage: drchost BOARD"},
        {example + "--fast", "unknown option --fast"},
        {example + "--run --rules", "the rules file is missing"},
        {example + "--rules --run", "the rules file is missing"},
        {"example.board.json --preferences --rules x", "the preferences folder is missing"},
        {example + "--run --validate", "more than one of --run and --validate"},
        {example + "second.board.json --run", "more than one board"},
        {example, "there is no display"},
        {"missing.board.json --run", "missing.board.json: "},
        {"broken.json --run", "broken.json: "},
        {example + "--run --rules broken.json", "broken.json: rules[0].record: "},
        {example + "--run --rules no/such/folder.json", "no/such/folder.json: "},
        {"pipe.board.json --run", "pipe.board.json: is not a regular file"},
        {"/dev/zero --run", "/dev/zero: is not a regular file"},
        {example + "--run --rules pipe.board.json", "pipe.board.json: is not a regular file"},
        {example + "--validate --rules /dev/zero", "/dev/zero: is not a regular file"},
        {"blank.board.json --run", Format("blank.board.json: line %ld, column 1: not valid JSON", kBlankLines + 1)},
        {example + "--run --rules unread.json", "unread.json: rules[0].record: the module cannot read it"},
        {example + "--run --rules twice.json", "twice.json: rules[0].record: the module cannot read it"},
        {example + "--run --rules findings.json",
         "findings.json: rules[0].errors[0].record: the module cannot read it"},
        {example + "--run --rules dangling.json",
         "dangling.json: is a link to elsewhere/outside.json, which does not exist"}};

    for (const auto& [arguments, message] : cases)
    {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Start(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_THAT(outcome.errors, AllOf(StartsWith("drchost: "), HasSubstr(message)));
        // One reason on one line, even where several things could be said of the arguments.
        EXPECT_EQ(LineCount(outcome.errors), 1);
        EXPECT_EQ(outcome.output, "");
    }
    // Compared once after all the cases, so a change made by any of them shows here.
    EXPECT_EQ(folder.Read(kRulesFile), rules);
    EXPECT_EQ(folder.Read("broken.json"), brokenRules);
    EXPECT_EQ(folder.Read("unread.json"), unreadRules);
    EXPECT_EQ(folder.Read("twice.json"), twiceRules);
    EXPECT_EQ(folder.Read("findings.json"), twiceFindings);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("elsewhere/outside.json")));
}

// Threads that run out together: one of them says so, and the process ends at once.
TEST(OutOfMemory, IsToldOnceAndEndsTheRunAsUnusable)
{
    const auto runOutOnSeveralThreads = [] {
        std::vector<std::jthread> threads;
        // Four threads and the calling one report at about the same time, so that they compete to
        // be the first.
        for (int thread = 0; thread < 4; ++thread)
            threads.emplace_back(ReportOutOfMemory);
        ReportOutOfMemory();
    };
    // The statement runs in a child process, so its exit does not end the tests. The pattern is
    // anchored at both ends, and a second message would not match.
    EXPECT_EXIT(runOutOnSeveralThreads(), testing::ExitedWithCode(2), "^drchost: out of memory\n$");
}

// The allocator that the program brings hands its failures to the new-handler. Under the sanitizers the program has
// theirs, which ends a run itself where memory runs out, and within this limit could not even start.
#if DRCHOST_HAS_ITS_OWN_ALLOCATOR
TEST_F(DrcHost, SaysThatMemoryRanOutAndChangesNoFile)
{
    // Read whole before it is parsed, it needs more memory than the process may have; it takes no room on the disk.
    constexpr std::uintmax_t kHugeFile = 1UL << 30;
    const std::string path = folder.Write("huge.rules.json", "");
    // Only the length is set. The file system can leave such a file without stored data, and it
    // reads as zero bytes.
    std::filesystem::resize_file(path, kHugeFile);
    // Size and time stand for the content at the end, which spares the test from reading a
    // gigabyte.
    const auto written = std::filesystem::last_write_time(path);

    // The limit is in units of 1024 bytes, about 586 MiB, while the file alone is 1024 MiB.
    const Outcome outcome =
        StartHost(folder, kExample + std::string("--run --rules huge.rules.json"), "ulimit -v 600000");

    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.errors, "drchost: out of memory\n");
    EXPECT_EQ(std::filesystem::file_size(path), kHugeFile);
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
}
#endif

TEST_F(DrcHost, WithoutAHomeTheFolderOfThePreferencesMustBeGiven)
{
    // The last argument holds shell commands that shape the surroundings of the program. With both
    // variables gone there is no place from which to derive a preferences folder.
    const Outcome homeless = StartHost(folder, "example.board.json --run", "unset HOME XDG_CONFIG_HOME");
    EXPECT_EQ(homeless.status, 2);
    EXPECT_THAT(homeless.errors, HasSubstr("neither HOME nor XDG_CONFIG_HOME is set, so --preferences is needed"));
    // The program must not make do with a folder in the working directory instead.
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".config")));

    // In the same surroundings a given folder is enough: the run reaches its findings and ends
    // with 1.
    EXPECT_EQ(StartHost(folder, kExample + std::string("--run"), "unset HOME XDG_CONFIG_HOME").status, 1);
}

TEST_F(DrcHost, NamesTheResultOfACustomRuleAndOpensNoEditor)
{
    // A fake opener, put first in the search path below, so that a call would reach it and not the
    // desktop's own.
    const FakeEditor opener("xdg-open");
    // Starts out empty, so the three lines read at the end must come from this run: the design,
    // drc and models entries of the control file.
    folder.Write("engine/result.txt", "");
    folder.Write("control.txt", "ODlibrary = " TINY_ENGINE_LIBRARY
                                "\nproject = engine\ndesign = a\ndrc = b\nmodels = c\nresult = result.txt\n");
    WriteRulesFile(folder.Path("custom.json"), {{"RULE (V:1.0)\nID:5\nENABLED:1\nTYPE_SPEC\nFILE:\"control.txt\"\n"}});

    const Outcome outcome = StartHost(folder, kExample + std::string("--run --rules custom.json"),
                                      "export PATH=" + opener.Folder() + ":$PATH");

    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.errors, "");
    // The exact text also shows that nothing but the result's path is printed.
    EXPECT_EQ(outcome.output, "result of a custom rule: " + folder.Path("engine/result.txt") + "\n");
    EXPECT_EQ(folder.Read("engine/result.txt"), "a\nb\nc\n");
    // The fake opener would have left this file if it had been called.
    EXPECT_FALSE(std::filesystem::exists(opener.Folder() + "/arguments"));
}

TEST_F(DrcHost, ASaveThatRunsOutOfRoomIsReportedAfterTheFindingsAndLeavesTheOldFile)
{
    const std::string rules = folder.Read(kRulesFile);
    // Listed beforehand to show that the failed save leaves no half-written file beside the old
    // one.
    const std::vector<std::string> files = ListFiles(folder.Path());

    // Room for the findings, but not for the rules file.
    const Outcome outcome = StartHost(folder, std::string(kExample) + "--run", "ulimit -f 1");

    // Going over a file size limit raises a signal that ends a process by default, so this status
    // shows that the program outlived it. It also takes precedence over the 1 that findings give.
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(outcome.errors, StartsWith("drchost: example.rules.json: cannot be written"));
    EXPECT_EQ(LineCount(outcome.errors), 1);
    // The findings are printed although the save fails, so the user does not lose them with the
    // file.
    EXPECT_THAT(outcome.output, HasSubstr("error: rule \"Plane crossings\", net SPI_SCK at (60.00, 13.00): "));
    EXPECT_EQ(folder.Read(kRulesFile), rules);
    EXPECT_EQ(ListFiles(folder.Path()), files);
}
