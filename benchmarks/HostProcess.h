#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

// What one run of the host cost it.
struct HostCost
{
    // Peak memory in bytes.
    double memory = 0;
    // User and system time in seconds.
    double cpu = 0;
};

// The host that is built with the benchmarks, or the one that DRCHOST names, to compare with another build.
inline const char* HostProgram()
{
    const char* other = std::getenv("DRCHOST");
    return other && *other ? other : DRCHOST_PROGRAM;
}

// Runs the host on a board with the given button, "--run" or "--validate", with its output silenced. Nothing when it
// did not run to its end.
inline std::optional<HostCost> RunHost(const std::string& board, const std::string& rules,
                                       const std::string& preferences, const char* button = "--run")
{
    const char* arguments[] = {HostProgram(),   board.c_str(),       "--rules", rules.c_str(),
                               "--preferences", preferences.c_str(), button,    nullptr};
    posix_spawn_file_actions_t silence;
    posix_spawn_file_actions_init(&silence);
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&silence, stream, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawn(&child, arguments[0], &silence, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&silence);

    int status = 0;
    rusage usage{};
    if (error || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return std::nullopt;
    const auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6; };
    return HostCost{1024.0 * static_cast<double>(usage.ru_maxrss), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}
