/*
 * Covers what acts on the process or its surroundings: starting an editor, changing the current
 * directory and loading a library.
 */
#include "system/Process.h"

#include "support/FakeEditor.h"
#include "support/TemporaryFolder.h"
#include "system/CurrentDirectory.h"
#include "system/DynamicLibrary.h"

#include <gmock/gmock.h>

#include <filesystem>

TEST(TextEditor, GetsTheFileAsOneArgumentAndNeverAsAnOption)
{
    // Spaces, a quote and $(y) must arrive as they are, which they would not after passing through
    // a shell. A name that begins with - or + gets "./" in front, so that the editor cannot take
    // it for an option or a command.
    const std::pair<std::string, std::string> cases[] = {
        {"/a b/\" -x $(y).drc", "/a b/\" -x $(y).drc\n"}, {"--help", "./--help\n"}, {"+!ls", "./+!ls\n"}};
    for (const auto& [file, arguments] : cases)
    {
        const FakeEditor editor;
        ASSERT_TRUE(StartTextEditor(editor.Path(), file));
        EXPECT_EQ(editor.AwaitArguments(), arguments);
    }
    EXPECT_FALSE(StartTextEditor("/no/such/editor", "file"));
}

TEST(CurrentDirectory, IsRestoredAndNeverHalfEntered)
{
    const TemporaryFolder folder;
    const std::filesystem::path before = std::filesystem::current_path();
    {
        const CurrentDirectoryScope scope(folder.Path());
        EXPECT_TRUE(std::filesystem::equivalent(".", folder.Path()));
    }
    // The constructor throws, so no destructor runs to restore anything; the directory must not
    // have changed at all.
    EXPECT_THROW(CurrentDirectoryScope(folder.Path("missing")), std::system_error);
    EXPECT_EQ(std::filesystem::current_path(), before);
}

TEST(DynamicLibraries, FindThePlainSymbolOfADecoratedName)
{
    const DynamicLibrary maths("libm.so.6");
    // The decorated name leads to the library's plain sqrt.
    EXPECT_EQ(maths.GetFunction<double(double)>("?sqrt@@YANN@Z")(9), 3);
    EXPECT_THROW(maths.GetFunction<void()>("Missing"), DynamicLibraryError);
    EXPECT_THROW(DynamicLibrary("/no/such/library.so"), DynamicLibraryError);
}
