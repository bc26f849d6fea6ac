/*
 * Runs the host program through the shell inside a given folder, under a time and a memory limit,
 * and hands back its status and output; both starters meet in Start, where && keeps the program
 * from starting if setUp fails.
 */
#include "HostProgram.h"

#include "system/String.h"

#include <sys/wait.h>

#include <algorithm>

namespace
{

constexpr int kMostSeconds = 60;
constexpr int kMostMegabytes = 2000;

std::string MemoryLimit()
{
#ifdef __SANITIZE_ADDRESS__
    return Format("export ASAN_OPTIONS=$ASAN_OPTIONS:hard_rss_limit_mb=%d", kMostMegabytes);
#else
    return Format("ulimit -v %d", kMostMegabytes * 1024);
#endif
}

Outcome Start(const TemporaryFolder& folder, const std::string& arguments, const std::string& setUp,
              const std::string& limit)
{
    // The two streams go to a folder of their own, so a test that compares the contents of the
    // program's folder finds no extra files there.
    const TemporaryFolder streams;
    const std::string command =
        Format("cd '%s' && unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM && export XDG_CONFIG_HOME=. && %s && %s && "
               "timeout %s '%s' %s >'%s' 2>'%s'",
               folder.Path().c_str(), MemoryLimit().c_str(), setUp.c_str(), limit.c_str(), DRCHOST_PROGRAM,
               arguments.c_str(), streams.Path("output").c_str(), streams.Path("errors").c_str());
    const int status = std::system(command.c_str());
    // A shell that did not exit by itself gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, streams.Read("output"), streams.Read("errors")};
}

} // namespace

Outcome StartHost(const TemporaryFolder& folder, const std::string& arguments, const std::string& setUp)
{
    return Start(folder, arguments, setUp, Format("%d", kMostSeconds));
}

Outcome StartHostAndKill(const TemporaryFolder& folder, const std::string& arguments, double seconds)
{
    return Start(folder, arguments, "true", Format("--signal=KILL %.3f", seconds));
}

long LineCount(const std::string& text)
{
    return std::count(text.begin(), text.end(), '\n');
}
