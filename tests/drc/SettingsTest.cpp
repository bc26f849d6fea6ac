/*
 * Checks how the DRC manager finds, picks and reads preference schemes, which are .pre files in
 * one folder. The fixture points a manager at an empty temporary folder; a test then writes files
 * there, has SelectActiveScheme choose one, and compares the values, names, file texts and
 * warnings that come back. Until a scheme is selected or set, the built-in values answer. The
 * files on disk are the state that test and manager share.
 */
#include "app/files/RulesStorage.h"
#include "boarddb/Board.h"
#include "drc/DRCManager.h"
#include "drc/support/FileExists.h"
#include "support/TemporaryFolder.h"
#include "system/String.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>

using testing::ElementsAre;

namespace
{

constexpr char kMarked[] = "[Manager]\nActiveScheme=1\n";

class Settings : public testing::Test
{
protected:
    Settings()
    {
        const std::string path = folder.Path() + '\\';
        const DRCInitBlock block{path.c_str(), "second"};
        manager.Init(&host, &block);
    }

    void WriteScheme(const std::string& name, const std::string& content, long lastAccess = 0) const
    {
        // Access time comes first, then modification time, which is left alone. The default of 0
        // seconds makes a scheme look as if it was last used in 1970.
        const timespec times[] = {{lastAccess, 0}, {0, UTIME_OMIT}};
        utimensat(AT_FDCWD, folder.Write(name + ".pre", content).c_str(), times, 0);
    }

    // Members are destroyed in reverse order, so the manager ends before the host, board and
    // folder it works with.
    const TemporaryFolder folder;
    const Board board;
    RulesStorage host{board};
    CDRCManager manager;
};

} // namespace

TEST_F(Settings, WithoutASchemeTheDefaultsAnswer)
{
    EXPECT_FALSE(manager.SelectActiveScheme());
    EXPECT_EQ(manager.GetDouble("Cross Area", "KneeFrequency"), 1e9);
    EXPECT_EQ(manager.GetInt("TraceModeler", "MaxNumCoupledTraces"), 25);
    // Names asked for must match in case, unlike those in a file, and an unknown key has no value
    // at all.
    EXPECT_EQ(manager.GetDouble("cross area", "KneeFrequency"), std::nullopt);
    EXPECT_EQ(manager.GetInt("Cross Area", "Unknown"), std::nullopt);
}

TEST_F(Settings, TheActiveSchemeIsReadAtEveryCall)
{
    // An empty value falls back to the built-in one, and text that is no number reads as 0. Own
    // has more digits than a double can hold, so GetString shows that the text itself is kept.
    WriteScheme("Fast", "[cross area]\nkneefrequency=2.5e9\nRefLength=\nGapWidth=wide\nOwn=12345678901234567\n"
                        "VoidSize=2.000000000000000e-02\n");
    ASSERT_TRUE(manager.SelectActiveScheme());

    EXPECT_EQ(manager.GetDouble("Cross Area", "KneeFrequency"), 2.5e9);
    EXPECT_EQ(manager.GetDouble("Cross Area", "RefLength"), 0.003);
    EXPECT_EQ(manager.GetDouble("Cross Area", "GapWidth"), 0);
    EXPECT_EQ(manager.GetDouble("Cross Area", "Own"), 12345678901234567.0);
    EXPECT_EQ(manager.GetDouble("Cross Area", "VoidSize"), 0.02);
    EXPECT_EQ(manager.GetString("Cross Area", "Own"), "12345678901234567");

    // No new selection follows, so the change can only be seen if the file is read again.
    WriteScheme("Fast", "[Cross Area]\nKneeFrequency=3e9\n");
    EXPECT_EQ(manager.GetDouble("Cross Area", "KneeFrequency"), 3e9);
}

TEST_F(Settings, OnlyNamedSchemeFilesAreListed)
{
    for (const char* name : {"b.pre", "a b.pre", "a.pre", ".pre", "c.prefs"})
        folder.Write(name, "");
    std::filesystem::create_directory(folder.Path("d.pre"));

    EXPECT_THAT(manager.GetSchemeNames(), ElementsAre("a", "a b", "b"));
    EXPECT_EQ(manager.GetSchemeFilePath("a"), folder.Path() + "\\a.pre");
    EXPECT_EQ(manager.GetSchemeFilePath(""), "");
    EXPECT_TRUE(FileExists(manager.GetSchemeFilePath("a")));
    EXPECT_FALSE(FileExists(manager.GetSchemeFilePath("c")));
    EXPECT_FALSE(FileExists(manager.GetSchemeFilePath("d")));
}

TEST_F(Settings, TheOneMarkedSchemeBecomesActiveAndStaysSo)
{
    WriteScheme("A", "", 200);
    WriteScheme("B", kMarked, 100);
    ASSERT_TRUE(manager.SelectActiveScheme());
    EXPECT_EQ(manager.GetActiveSchemeName(), "B");

    // The mark has moved to A, yet the manager keeps the B it chose before.
    WriteScheme("A", kMarked);
    WriteScheme("B", "");
    ASSERT_TRUE(manager.SelectActiveScheme());
    EXPECT_EQ(manager.GetActiveSchemeName(), "B");
}

TEST_F(Settings, OtherwiseTheSchemeLastUsedIsMarked)
{
    // Two marks decide nothing, so the last access does: B and C tie at 300, and B comes first by
    // name.
    WriteScheme("A", kMarked, 100);
    WriteScheme("B", "[TWFS]\nAccuracy=2\n", 300);
    WriteScheme("C", kMarked, 300);

    ASSERT_TRUE(manager.SelectActiveScheme());

    EXPECT_EQ(manager.GetActiveSchemeName(), "B");
    EXPECT_EQ(folder.Read("B.pre"), std::string("[TWFS]\nAccuracy=2\n") + kMarked);
    EXPECT_EQ(folder.Read("C.pre"), kMarked);
}

// A sparse file of a gigabyte would take half a minute and twice its size in memory for each key asked of it.
TEST_F(Settings, ASchemeThatCannotBeReadIsNamedAndHoldsNoValues)
{
    WriteScheme("Plain", kMarked);
    // Zeros fill the rest of the file, but its start is a valid scheme: were it read, 2e9 and a
    // mark would show up.
    const std::string start = std::string(kMarked) + "[Cross Area]\nKneeFrequency=2e9\n";
    std::filesystem::resize_file(folder.Write("huge.pre", start), std::uintmax_t{1} << 30);
    // Opening a pipe to read waits for a writer, and /dev/zero has no end, so a plain read of
    // either would hang the test.
    mkfifo(folder.Path("pipe").c_str(), S_IRWXU);
    std::filesystem::create_symlink(folder.Path("pipe"), folder.Path("pipe.pre"));
    std::filesystem::create_symlink("/dev/zero", folder.Path("zero.pre"));
    std::filesystem::create_symlink(folder.Path("none"), folder.Path("nowhere.pre"));

    testing::internal::CaptureStderr();
    ASSERT_TRUE(manager.SelectActiveScheme());
    EXPECT_EQ(manager.GetActiveSchemeName(), "Plain");
    manager.SetActiveScheme("huge");
    EXPECT_EQ(manager.GetDouble("Cross Area", "KneeFrequency"), 1e9);
    EXPECT_EQ(manager.GetInt("Manager", "ActiveScheme"), 0);

    const std::string passedOver = ", and is passed over: the built-in values serve in its place.\n";
    // Each scheme is named once, in order of name, though huge is asked for two more values.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Warning: The preference scheme \"huge\" is larger than 1 MiB" + passedOver +
                  "Warning: The preference scheme \"nowhere\" cannot be read (No such file or directory)" + passedOver +
                  "Warning: The preference scheme \"pipe\" is not a regular file" + passedOver +
                  "Warning: The preference scheme \"zero\" is not a regular file" + passedOver);
}

TEST_F(Settings, TheMarkIsNeverWrittenThroughALink)
{
    const TemporaryFolder elsewhere;
    const std::string outside = elsewhere.Write("outside.ini", "[Cross Area]\nKneeFrequency=2e9\n");
    std::filesystem::create_symlink(outside, folder.Path("Linked.pre"));

    ASSERT_TRUE(manager.SelectActiveScheme());

    EXPECT_EQ(manager.GetActiveSchemeName(), "Linked");
    EXPECT_EQ(manager.GetDouble("Cross Area", "KneeFrequency"), 2e9);
    EXPECT_EQ(elsewhere.Read("outside.ini"), "[Cross Area]\nKneeFrequency=2e9\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("Linked.pre")));
}

// Such a name would lead out of the folder, or to the folder itself.
TEST_F(Settings, ANameWithASlashOrOfDotsIsNoScheme)
{
    // Two levels deep, so that ..\..\outside leads back into the temporary folder instead of out
    // of it.
    const std::string inner = folder.Path("a/b") + '\\';
    std::filesystem::create_directories(NativePath(inner));
    const DRCInitBlock block{inner.c_str(), "second"};
    manager.Init(&host, &block);
    // Less the .pre, these names are "..", "..\..\outside", "." and "x\y". They stand in sorted
    // order, as the warnings do.
    const char* const passedOver[] = {"...pre", "..\\..\\outside.pre", "..pre", "x\\y.pre"};
    for (const char* name : passedOver)
        folder.Write(std::string("a/b/") + name, "");
    folder.Write("a/b/Plain.pre", "");
    // The file that the first name leads to, as the one used last.
    const timespec later[] = {{2'000'000'000, 0}, {0, UTIME_OMIT}};
    utimensat(AT_FDCWD, folder.Write("outside.pre", "").c_str(), later, 0);

    testing::internal::CaptureStderr();
    ASSERT_TRUE(manager.SelectActiveScheme());
    EXPECT_THAT(manager.GetSchemeNames(), ElementsAre("Plain"));
    EXPECT_EQ(manager.GetActiveSchemeName(), "Plain");
    EXPECT_EQ(folder.Read("outside.pre"), "");

    std::string warnings;
    for (const char* name : passedOver)
        warnings += Format("Warning: The file \"%s\" in the preferences folder is passed over: the name of a "
                           "preference scheme holds no slash or backslash, and is neither \".\" nor \"..\".\n",
                           name);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), warnings);
}

TEST_F(Settings, TheTextEditorComesFromTheRegistryOnce)
{
    // Set before GetUserConfigFolder is called, so that the registry file is made in the temporary
    // folder and the user's own is left alone.
    setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    std::filesystem::create_directory(GetUserConfigFolder());
    const auto setEditor = [this](const std::string& path) {
        folder.Write("return-path-drc/registry.ini", "[Software\\Tarnwell\\DRCManager]\nGPEditor=" + path);
    };

    setEditor("/usr/bin/my editor");
    // Built while the first path stands and asked after the second is written, so the path must be
    // taken at construction. The second, 260 characters long, yields none.
    const CDRCManager early;
    setEditor(std::string(260, 'x'));

    EXPECT_EQ(early.GetTextEditorPath(), "/usr/bin/my editor");
    EXPECT_EQ(CDRCManager().GetTextEditorPath(), "");
    // Later tests in the process would otherwise look in a folder that is gone.
    unsetenv("XDG_CONFIG_HOME");
}
