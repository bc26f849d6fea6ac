/*
 * Checks how DRC rules are kept in a JSON file, from plain reading to saves that compete. Reading
 * goes through ReadRulesFile or the constructor of RulesFileStorage, and both throw FileError for
 * a file they cannot use. HandOver makes a storage save, and a failure there is not thrown but
 * kept for GetSaveError, whereas WriteRulesFile throws it. A RulesFileText carries what was read
 * to a later write, which is refused if the file has changed in between.
 */
#include "app/files/FileError.h"
#include "drc/DRCRulesData.h"
#include "support/BoardBuilder.h"
#include "support/OpenModule.h"

#include <gmock/gmock.h>

#include <atomic>
#include <latch>
#include <thread>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{

// Lends the rules out and takes them back without loading a module. The tests expect the save to
// be over, or its error to be set, by the time this returns.
void HandOver(iDRCHost& host)
{
    const auto root = CDRCRulesData::Create(&host);
    host.AttachRulesData(*root);
    host.DetachRulesData(*root);
}

} // namespace

TEST(RulesFile, NeedsOnlyTheRecordsAndNeedNotExist)
{
    const TemporaryFolder folder;
    EXPECT_TRUE(ReadRulesFile(folder.Path("none.json")).empty());
    // The nets and the findings may be left out, and then equal the empty ones of a StoredRule
    // made from a record alone.
    EXPECT_THAT(ReadRulesFile(folder.Write("rules.json", R"({"format": 1, "rules": [{"record": "text"}]})")),
                ElementsAre(StoredRule{"text"}));
}

TEST(RulesFile, AnUnusableOneIsRefusedWithThePlaceAndTheProblem)
{
    // A problem is placed by the path of the value, with indexes from 0, so the 2 after "A" is
    // rules[0].nets[1]. Only text that is not JSON has a line and a column instead. The NUL is
    // written as a JSON escape, so it appears only once the text is parsed.
    const std::pair<const char*, const char*> cases[] = {
        {"", "line 1, column 1: not valid JSON"},
        {R"({"format": 2, "rules": []})", "format: must be 1"},
        {R"({"format": 1, "layers": []})", "rules: is missing"},
        {R"({"format": 1, "rules": [{"record": "", "nets": ["A", 2]}]})", "rules[0].nets[1]: must be a text"},
        {R"({"format": 1, "rules": [{"record": "", "errors": [{"id": 1}]}]})", "rules[0].errors[0].record: is missing"},
        {R"({"format": 1, "rules": [{"record": "", "nets": ["SIG\u0000X"]}]})",
         "rules[0].nets[0]: must not hold a NUL character"},
    };
    const TemporaryFolder folder;
    const Board board;
    for (const auto& [text, problem] : cases)
    {
        const std::string path = folder.Write("rules.json", text);
        EXPECT_THAT([&] { RulesFileStorage(board, path); }, testing::ThrowsMessage<FileError>(path + ": " + problem));
    }
}

TEST(RulesFile, IsWrittenAtAHandOverEvenWithNamesThatAreNotUtf8)
{
    const OpenModule module(BoardBuilder::TwoLayers().Net("CLK"));
    const TemporaryFolder folder;
    RulesFileStorage storage(module.board, folder.Path("rules.json"));
    // The byte F6 cannot stand before "ss" in UTF-8, so it comes back as the replacement character
    // U+FFFD and the rest of the name survives. The escape ends there because s is not a
    // hexadecimal digit; a letter from a to f would be drawn into it.
    module.AddRule(DRCRULE_CROSS_AREA, {"CLK"}).SetName("Gr\xF6ss");
    EXPECT_EQ(folder.Read("rules.json"), "");

    HandOver(storage);

    const StoredRule rule = ReadRulesFile(folder.Path("rules.json")).at(0);
    EXPECT_THAT(rule.record, HasSubstr("NAME:\"Gr\uFFFDss\"\n"));
    EXPECT_THAT(rule.nets, ElementsAre("CLK"));
}

TEST(RulesFile, AFailedSaveIsReportedUntilOneSucceeds)
{
    const OpenModule module(BoardBuilder::TwoLayers());
    const TemporaryFolder folder;
    const std::string path = folder.Path("later/rules.json");
    std::vector<std::string> reports;
    // The folder "later" does not exist yet. That is no error here, where a missing file counts as
    // one without rules, but it makes the first save fail.
    RulesFileStorage storage(module.board, path, [&reports](const std::string& text) { reports.push_back(text); });

    HandOver(storage);
    EXPECT_THAT(storage.GetSaveError(), testing::Optional(testing::StartsWith(path + ": cannot be written")));

    std::filesystem::create_directory(folder.Path("later"));
    HandOver(storage);
    EXPECT_EQ(storage.GetSaveError(), std::nullopt);
    // Two hand-overs give one report: the failure is reported, the success only clears the error.
    EXPECT_EQ(reports.size(), 1u);
}

TEST(RulesFile, IsNotSavedOverTheRulesOfAnotherProgram)
{
    const OpenModule module(BoardBuilder::TwoLayers().Net("CLK"));
    const TemporaryFolder folder;
    const std::string path = folder.Path("rules.json");
    RulesFileStorage storage(module.board, path);
    module.AddRule(DRCRULE_CROSS_AREA, {"CLK"});
    HandOver(storage);
    // The second save finds the text that the first one wrote. It passes only if the storage takes
    // its own last save, and not what it found when it was made, as the known state of the file.
    HandOver(storage);
    EXPECT_EQ(storage.GetSaveError(), std::nullopt);

    // This is a usable file, so the refusal rests on the changed text alone.
    const std::string theirs = R"({"format": 1, "rules": [{"record": "theirs"}]})";
    folder.Write("rules.json", theirs);
    HandOver(storage);
    EXPECT_THAT(storage.GetSaveError(), testing::Optional(path + ": has been changed by another program since it "
                                                                 "was read, so it is not overwritten"));
    EXPECT_EQ(folder.Read("rules.json"), theirs);
}

TEST(RulesFile, TwoSavesOverTheSameFileTakeTurnsAndTheSecondIsRefused)
{
    constexpr int kRounds = 20;
    const TemporaryFolder folder;
    const std::string path = folder.Path("rules.json");
    for (int round = 0; round < kRounds; ++round)
    {
        // Without a RulesFileText the write is unconditional, so it also replaces what the round
        // before has left.
        WriteRulesFile(path, {});
        RulesFileText seen;
        ReadRulesFile(path, &seen);
        std::latch start(2);
        std::atomic<int> refused = 0;
        const auto save = [&](const std::string& record) {
            // Each side has its own copy, so both start from the same state of the file and share
            // no object that the write is given. The latch then holds both until each has its
            // copy.
            RulesFileText mine = seen;
            start.arrive_and_wait();
            try
            {
                WriteRulesFile(path, {{record}}, &mine);
            }
            catch (const FileError& error)
            {
                EXPECT_THAT(error.what(), HasSubstr("has been changed by another program"));
                ++refused;
            }
        };
        // The latch waits for two arrivals, so the call on this thread is needed to release the
        // other. The join must be reached on every path, because destroying a joinable thread ends
        // the program.
        std::thread first(save, "first");
        save("second");
        first.join();

        // With 0 refused, one save would have silently overwritten the other; with 2, neither
        // would have been kept.
        ASSERT_EQ(refused, 1) << round;
        EXPECT_THAT(ReadRulesFile(path), ElementsAre(testing::AnyOf(StoredRule{"first"}, StoredRule{"second"})));
    }
}

TEST(RulesFile, IsReadAndWrittenThroughALinkOnlyToAFileThatExists)
{
    const OpenModule module(BoardBuilder::TwoLayers().Net("CLK"));
    const TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path("project"));
    const std::string path = folder.Path("project/rules.json");
    // A relative target counts from the folder of the link, so this leads to outside.json beside
    // "project".
    std::filesystem::create_symlink("../outside.json", path);
    const std::string refusal = path + ": is a link to ../outside.json, which does not exist, so it is not followed";

    EXPECT_THAT([&] { RulesFileStorage(module.board, path); }, testing::ThrowsMessage<FileError>(refusal));
    // Nor when the link is made after the file was found missing.
    RulesFileText seen;
    EXPECT_THAT([&] { WriteRulesFile(path, {}, &seen); }, testing::ThrowsMessage<FileError>(refusal));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("outside.json")));

    const std::string theirs = R"({"format": 1, "rules": [{"record": "theirs"}]})";
    folder.Write("outside.json", theirs);
    RulesFileStorage storage(module.board, path);
    EXPECT_THAT(storage.GetRules(), ElementsAre(StoredRule{"theirs"}));
    HandOver(storage);
    EXPECT_EQ(storage.GetSaveError(), std::nullopt);
    // The save must write through the link. Putting a new file in its place would leave the rules
    // in outside.json as they were.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_NE(folder.Read("outside.json"), theirs);
}

TEST(RulesFile, TheRecordsThatTheModuleCannotReadAreNamedOnce)
{
    const std::string readable = "RULE (V:1.0)\nID:1\nNAME:\"A\"\nENABLED:0\nTYPE_SPEC\nKF:1e9, FLAGS:0\nEND RULE\n\n";
    const std::string error = "ERROR (V:1.0)\nID:3\nDESCR: \"Gap\"\nNET: \"CLK\"\nEND ERROR\n\n";
    const std::string problem = "VALIDATION_ERROR (V:1.0)\nID:2\nEND VALIDATION_ERROR\n\n";
    // A save would lose each record that the module cannot read, as one that holds a second finding. One whose net is
    // gone from the board is read, and then dropped with the net.
    const StoredRule withFindings{
        .record = readable,
        .nets = {"CLK"},
        .errors = {{1, error}, {2, error + error}, {3, "garbage"}, {4, "ERROR (V:1.0)\nID:3\n"}},
        .validationErrors = {{5, problem + problem}, {6, problem}, {8, problem + error}}};
    OpenModule module(
        BoardBuilder::TwoLayers().Net("CLK"),
        {{.record = "garbage", .errors = {{7, "garbage"}}}, {readable}, {"RULE (V:1.0)\nID:99\n"}, withFindings});
    const std::vector<std::string> unread = module.host.TakeUnreadRecords();

    // Indexes count from 0 in the stored lists, so errors[1] is the finding with id 2. Finding 7
    // is not named, as the record of its whole rule already is. Finding 4 is not named either,
    // although the hand-over does not keep it.
    EXPECT_THAT(unread, ElementsAre("rules[0].record", "rules[2].record", "rules[3].errors[1].record",
                                    "rules[3].errors[2].record", "rules[3].validationErrors[0].record",
                                    "rules[3].validationErrors[2].record"));
    EXPECT_THAT(DescribeUnreadRecords("a.json", {"rules[0].record", "rules[3].errors[1].record"}),
                testing::Optional(testing::Property(&FileError::what, testing::StrEq("a.json: rules[0].record, "
                                                                                     "rules[3].errors[1].record: the "
                                                                                     "module cannot read them"))));
    EXPECT_THAT(module.host.TakeUnreadRecords(), testing::IsEmpty());
    // Reopening reads the same stored records again, so the same names return. Only the hand-over
    // replaces the records with what the module holds.
    module.Reopen();
    EXPECT_EQ(module.host.TakeUnreadRecords(), unread);
    module.HandOver();
    EXPECT_THAT(module.host.TakeUnreadRecords(), testing::IsEmpty());
    // The rules at 0 and 2 were not read and are gone, so the one that was at 3 is now at 1.
    const StoredRule& kept = module.host.GetRules().at(1);
    EXPECT_THAT(kept.errors, ElementsAre(testing::Field(&StoredFinding::id, 1)));
    EXPECT_THAT(kept.validationErrors, ElementsAre(testing::Field(&StoredFinding::id, 6)));
}
