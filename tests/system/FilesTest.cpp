/*
 * Tries out the replacing of whole files and the reading and writing of profiles, on real files in
 * a folder that each test makes for itself. ReplaceFile answers with an error code, so
 * EXPECT_FALSE means that it succeeded, whereas the profile functions return true for success.
 * Several tests list the folder at the end, because the new content first lies beside the old file
 * under a name that begins with ".drc-" and must not stay there.
 */
#include "system/Files.h"

#include "support/TemporaryFolder.h"
#include "system/Profile.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using testing::ElementsAre;

TEST(Files, ReplacingKeepsLinksAndPermissionsAndLeavesNothingBehind)
{
    const TemporaryFolder folder;
    // Write access without read access for the group is a mix that a new file does not get by
    // default, so finding it afterwards shows that it was carried over.
    const auto permissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write;
    fs::permissions(folder.Write("target", "old"), permissions);
    fs::create_symlink("target", folder.Path("link"));
    fs::create_directory(folder.Path("subfolder"));

    EXPECT_FALSE(ReplaceFile(folder.Path("link"), "new"));

    EXPECT_EQ(folder.Read("target"), "new");
    EXPECT_TRUE(fs::is_symlink(folder.Path("link")));
    EXPECT_EQ(fs::status(folder.Path("target")).permissions(), permissions);
    // ListFiles leaves the subfolder out, and a leftover temporary file would show up here.
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("link", "target"));
}

TEST(Files, ReplacingLeavesTheTemporaryFilesOfOthersAlone)
{
    // In another container that shares the folder, a process may have the same number as this one.
    const TemporaryFolder folder;
    // The name that the process number alone would lead to is already taken, so the replacement
    // has to find another one.
    const std::string theirs = ".drc-" + std::to_string(getpid()) + ".tmp";
    folder.Write(theirs, "theirs");
    const std::string path = folder.Write("file", "old");

    EXPECT_FALSE(ReplaceFile(path, "new"));

    EXPECT_EQ(folder.Read("file"), "new");
    EXPECT_EQ(folder.Read(theirs), "theirs");
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(theirs, "file"));
}

// The owner and group that this process may give a file: another owner and group for the administrator; otherwise
// its own owner and, in a shared folder, a group of its other than the one a new file gets.
std::pair<uid_t, gid_t> OwnerAndGroupOfAnother()
{
    if (geteuid() == 0)
        return {4321, 4322};
    // Asked with a size of zero, getgroups returns just the number of groups; the second call
    // fills them in.
    std::vector<gid_t> groups(getgroups(0, nullptr));
    groups.resize(getgroups(static_cast<int>(groups.size()), groups.data()));
    const auto other = std::ranges::find_if(groups, [](gid_t group) { return group != getegid(); });
    return {geteuid(), other != groups.end() ? *other : getegid()};
}

TEST(Files, ReplacingKeepsTheOwnerAndTheGroupWhereItMay)
{
    const auto [owner, group] = OwnerAndGroupOfAnother();
    const TemporaryFolder folder;
    const std::string path = folder.Write("file", "old");
    // Where the process has no second group this changes nothing, and the test then shows no more
    // than that owner and group stay as they were.
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);

    EXPECT_FALSE(ReplaceFile(path, "new"));

    struct stat status = {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, owner);
    EXPECT_EQ(status.st_gid, group);
}

TEST(Files, AWriteThatStopsHalfWayLeavesTheOldFile)
{
    const TemporaryFolder folder;
    const std::string path = folder.Write("file", "old");

    rlimit usual = {};
    getrlimit(RLIMIT_FSIZE, &usual);
    // The hard limit stays as it is, since an ordinary process could not raise it again
    // afterwards.
    const rlimit tight = {100, usual.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write past 100 bytes fail with
    // an error that ReplaceFile can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const std::error_code error = ReplaceFile(path, std::string(1000, 'x'));
    // The limit holds for the whole process, so it is lifted before anything else is written, the
    // test's own output included.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_EQ(error, std::errc::file_too_large);
    EXPECT_EQ(folder.Read("file"), "old");
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("file"));
}

TEST(Files, ACheckedReplaceAsksAgainOnceTheNewFileIsWholeAndMayKeepTheOld)
{
    const TemporaryFolder folder;
    const std::string path = folder.Write("file", "old");
    std::vector<std::vector<std::string>> folderAtEachQuestion;
    std::string newFileAtLastQuestion;
    // Says yes to the first question and no to the second. By then the finished file lies beside
    // the old one and comes first in the list, as "." sorts before "f".
    const auto askedTwice = [&] {
        folderAtEachQuestion.push_back(ListFiles(folder.Path()));
        if (folderAtEachQuestion.size() == 1)
            return true;
        newFileAtLastQuestion = folder.Read(folderAtEachQuestion.back().front());
        // Another program changes the file at the last moment.
        folder.Write("file", "theirs");
        return false;
    };

    // The second no must leave the other program's "theirs" in place and clear the new file away.
    EXPECT_EQ(ReplaceFile(path, "new", askedTwice), std::errc::operation_canceled);

    ASSERT_EQ(folderAtEachQuestion.size(), 2u);
    EXPECT_THAT(folderAtEachQuestion[0], ElementsAre("file"));
    EXPECT_THAT(folderAtEachQuestion[1], ElementsAre(testing::StartsWith(".drc-"), "file"));
    EXPECT_EQ(newFileAtLastQuestion, "new");
    EXPECT_EQ(folder.Read("file"), "theirs");
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre("file"));

    // A no to the first question ends in the same error.
    EXPECT_EQ(ReplaceFile(path, "new", [] { return false; }), std::errc::operation_canceled);
    EXPECT_FALSE(ReplaceFile(path, "new", [] { return true; }));
    EXPECT_EQ(folder.Read("file"), "new");
}

TEST(Profile, FindsKeysWithoutRegardToCaseOrLayout)
{
    const TemporaryFolder folder;
    // Mixes a byte order mark, both kinds of line ending, spaces around names, a comment and a
    // last line without an end. The quotes around a value are dropped, but the spaces inside them
    // belong to it.
    folder.Write("a.ini",
                 "\xEF\xBB\xBF[First]\r\n;Gone=1\r\n  Key = \" a=b \" \r\nEmpty=\r\n[ second ]\nKey=2\nLast=3");
    // A backslash before the file name has to work as a separator too.
    const std::string path = folder.Path() + "\\a.ini";

    EXPECT_EQ(GetPrivateProfileString("FIRST", "key", path), " a=b ");
    EXPECT_EQ(GetPrivateProfileString("First", "Empty", path), "");
    EXPECT_EQ(GetPrivateProfileString("Second", "Key", path), "2");
    EXPECT_EQ(GetPrivateProfileString("Second", "Last", path), "3");
    // The key exists, but in the next section, where the search must not go.
    EXPECT_EQ(GetPrivateProfileString("First", "Last", path), std::nullopt);
    EXPECT_EQ(GetPrivateProfileString("First", ";Gone", path), std::nullopt);
    EXPECT_EQ(GetPrivateProfileString("First", "Key", folder.Path("none.ini")), std::nullopt);
}

TEST(Profile, AWriteKeepsAllElse)
{
    const TemporaryFolder folder;
    const std::string path = folder.Write("a.ini", "; mine\r\n[A]\r\nOne = 1\r\n\r\n; about B\r\n[B]\r\nOne=1");

    // "One = 1" keeps its spelling and spacing up to the equals sign and becomes "One =11". Two is
    // new and goes behind the last key of its section, ahead of the blank line and the comment
    // about B. C is missing and goes to the end, after the unfinished last line has got its line
    // end. What is added takes the file's CR LF.
    EXPECT_TRUE(WritePrivateProfileStrings({{"a", "ONE", "11"}, {"A", "Two", "2"}, {"C", "Three", ""}}, path));
    EXPECT_EQ(folder.Read("a.ini"),
              "; mine\r\n[A]\r\nOne =11\r\nTwo=2\r\n\r\n; about B\r\n[B]\r\nOne=1\r\n[C]\r\nThree=\r\n");

    EXPECT_TRUE(WritePrivateProfileString("A", "One", "1", folder.Path() + "\\new.ini"));
    // A new file has no style to follow and gets plain line feeds.
    EXPECT_EQ(folder.Read("new.ini"), "[A]\nOne=1\n");
}

TEST(Profile, AFailedWriteIsReported)
{
    const TemporaryFolder folder;
    // Opening a pipe for writing blocks until someone reads from it, so a writer that simply
    // opened the path would hang here instead of failing.
    mkfifo(folder.Path("pipe").c_str(), S_IRWXU);
    // Nor is a link written through.
    const std::string elsewhere = folder.Write("elsewhere/a.ini", "[A]\n");
    std::filesystem::create_symlink(elsewhere, folder.Path("link.ini"));
    for (const std::string& path :
         {folder.Path("none/a.ini"), folder.Path(), folder.Path("pipe"), folder.Path("link.ini"), std::string()})
        EXPECT_FALSE(WritePrivateProfileString("A", "One", "1", path)) << path;
    EXPECT_EQ(folder.Read("elsewhere/a.ini"), "[A]\n");
}
