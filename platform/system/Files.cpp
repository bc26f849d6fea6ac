#include "system/Files.h"

#include "system/ScopeExit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace fs = std::filesystem;

namespace
{

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::error_code RequireRegularFile(const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        return {};
    return std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
}

std::error_code ReadAll(int file, std::string& content)
{
    struct stat status = {};
    if (fstat(file, &status) != 0)
        return LastError();
    if (const std::error_code error = RequireRegularFile(status))
        return error;

    char block[1 << 14];
    while (const ssize_t count = read(file, block, sizeof block))
    {
        if (count > 0)
            content.append(block, count);
        else if (errno != EINTR)
            return LastError();
    }
    return {};
}

std::error_code WriteAndFlush(int file, std::string_view content)
{
    while (!content.empty())
    {
        const ssize_t count = write(file, content.data(), content.size());
        if (count >= 0)
            content.remove_prefix(count);
        else if (errno != EINTR)
            return LastError();
    }
    return fsync(file) == 0 ? std::error_code() : LastError();
}

std::error_code WriteNewFile(const fs::path& path, std::string_view content, std::optional<mode_t> permissions)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions.value_or(DEFFILEMODE));
    if (file < 0)
        return LastError();
    // Some file systems have no permissions, which is no reason to lose the content.
    if (permissions)
        fchmod(file, *permissions);
    const std::error_code error = WriteAndFlush(file, content);
    return close(file) == 0 || error ? error : LastError();
}

// Also to a file that does not exist yet.
fs::path FollowLinks(fs::path path)
{
    constexpr int kMostLinks = 40;
    std::error_code error;
    for (int count = 0; count < kMostLinks && fs::is_symlink(path, error); ++count)
        path = path.parent_path() / fs::read_symlink(path, error);
    return path;
}

// Makes a rename last.
void FlushFolder(const fs::path& folder)
{
    const int file = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0)
        return;
    fsync(file);
    close(file);
}

} // namespace

fs::path NativePath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::optional<FileAttributes> GetFileAttributes(const std::string& path)
{
    struct stat status = {};
    if (stat(NativePath(path).c_str(), &status) != 0)
        return std::nullopt;
    const auto lastAccess =
        std::chrono::seconds(status.st_atim.tv_sec) + std::chrono::nanoseconds(status.st_atim.tv_nsec);
    return FileAttributes{S_ISDIR(status.st_mode), lastAccess};
}

std::vector<std::string> ListFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(NativePath(folder), error), end; entry != end; entry.increment(error))
    {
        if (!entry->is_directory(error))
            names.push_back(entry->path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWholeFile(const fs::path& path, std::error_code& error)
{
    // Without O_NONBLOCK, a named pipe would not even open.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
    {
        error = LastError();
        return {};
    }
    const ScopeExit closeFile([file] { close(file); });
    std::string content;
    error = ReadAll(file, content);
    return error ? std::string() : content;
}

std::error_code ReplaceFile(const fs::path& path, std::string_view content)
{
    const fs::path target = FollowLinks(path);
    std::optional<mode_t> permissions;
    if (struct stat status = {}; stat(target.c_str(), &status) == 0)
    {
        if (const std::error_code error = RequireRegularFile(status))
            return error;
        if (access(target.c_str(), W_OK) != 0)
            return LastError();
        permissions = status.st_mode & ACCESSPERMS;
    }

    // One of this name may be left from a process that was killed.
    const fs::path temporary = target.parent_path() / (".drc-" + std::to_string(getpid()) + ".tmp");
    unlink(temporary.c_str());

    std::error_code error = WriteNewFile(temporary, content, permissions);
    if (!error)
        fs::rename(temporary, target, error);
    if (error)
        unlink(temporary.c_str());
    else
        FlushFolder(target.parent_path());
    return error;
}

fs::path GetUserConfigFolder()
{
    constexpr char kFolderName[] = "return-path-drc";
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return fs::path(config) / kFolderName;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".config" / kFolderName;
}
