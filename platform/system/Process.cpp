#include "system/Process.h"

#include "system/Files.h"
#include "system/Profile.h"
#include "system/ScopeExit.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

constexpr const char* kStandardEditor = "notepad.exe";
constexpr const char* kDesktopOpener = "xdg-open";

EditorStandIn standardEditorStandIn = nullptr;

// Nobody waits for a child, so those that have ended are collected whenever another is started.
void Adopt(pid_t child)
{
    static std::vector<pid_t> children;
    // waitpid gives 0 only for a child that still runs; an ended one gives its id and an unknown
    // one -1, and both leave the list.
    std::erase_if(children, [](pid_t earlier) { return waitpid(earlier, nullptr, WNOHANG) != 0; });
    children.push_back(child);
}

// Editors read "-x" and "+x" as commands, and the desktop's opener reads "x:y" as an address.
std::string AsFileArgument(const std::string& file)
{
    // The name -x becomes ./-x, while /tmp/a stays as it is.
    return file.empty() || file.starts_with('/') ? file : "./" + file;
}

} // namespace

bool StartProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const ScopeExit destroyActions([&] { posix_spawn_file_actions_destroy(&actions); });
    // The child keeps only standard input, output and error; other open files of this process stay
    // out of it.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        return false;
    Adopt(child);
    return true;
}

std::string GetConfiguredTextEditor()
{
    return ReadRegistryValue("Software\\" + GetProgramRegistryKey() + "\\DRCManager", "GPEditor").value_or("");
}

bool StartTextEditor(const std::string& editor, const std::string& file)
{
    if (editor == kStandardEditor && standardEditorStandIn)
    {
        std::error_code ignored;
        standardEditorStandIn(std::filesystem::absolute(NativePath(file), ignored));
        return true;
    }
    const std::vector<std::string> arguments{AsFileArgument(NativePath(file))};
    if (editor != kStandardEditor)
        return StartProcess(editor, arguments);
    // With no editor configured the name is empty and cannot be started, which leads on to the
    // opener.
    return StartProcess(GetConfiguredTextEditor(), arguments) || StartProcess(kDesktopOpener, arguments);
}

void SetStandardEditorStandIn(EditorStandIn standIn)
{
    standardEditorStandIn = standIn;
}
