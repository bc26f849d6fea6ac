#include "system/Files.h"

#include "system/ScopeExit.h"

#include "system/String.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace fs = std::filesystem;

namespace
{

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

std::chrono::nanoseconds SinceEpoch(const timespec& time)
{
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

std::error_code RequireRegularFile(const struct stat& status)
{
    if (S_ISREG(status.st_mode))
        return {};
    return std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
}

std::error_code ReadStart(int file, std::size_t most, std::string& content)
{
    struct stat status = {};
    if (fstat(file, &status) != 0)
        return LastError();
    if (const std::error_code error = RequireRegularFile(status))
        return error;

    char block[1 << 14];
    while (const ssize_t count = read(file, block, std::min(sizeof block, most - content.size())))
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

// A name that no other process has, also not one in another container that shares the folder under the same process
// number. A file of that name is made here and only its maker deletes it; `path` stays empty when none is made.
int CreateTemporaryFile(const fs::path& folder, mode_t mode, fs::path& path)
{
    constexpr int kMostTries = 100;
    for (int tries = 0; tries < kMostTries; ++tries)
    {
        std::uint64_t random = 0;
        if (getrandom(&random, sizeof random, 0) != sizeof random)
            return -1;
        fs::path candidate = folder / Format(".drc-%016llx.tmp", static_cast<unsigned long long>(random));
        const int file = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (file >= 0)
            path = std::move(candidate);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
    return -1;
}

// Owner and group, where the process may set them, as well as the permissions.
void TakeOver(int file, const std::optional<struct stat>& old)
{
    if (!old)
        return;
    // Only the system's administrator may give a file away; a member of the old group may still keep that.
    std::ignore = fchown(file, -1, old->st_gid);
    std::ignore = fchown(file, old->st_uid, -1);
    // Some file systems have no permissions, which is no reason to lose the content. A change of owner clears the
    // set-id bits, so this comes after it.
    fchmod(file, old->st_mode & ACCESSPERMS);
}

std::error_code WriteNewFile(const fs::path& folder, std::string_view content, const std::optional<struct stat>& old,
                             fs::path& path)
{
    const int file = CreateTemporaryFile(folder, old ? old->st_mode & ACCESSPERMS : DEFFILEMODE, path);
    if (file < 0)
        return LastError();
    TakeOver(file, old);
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

// Held by those who replace a file in a folder with a check, so that they take turns. The lock is advisory, and a
// file system that has none holds none.
class FolderLock
{
public:
    explicit FolderLock(const fs::path& folder)
        : file(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        while (file >= 0 && flock(file, LOCK_EX) != 0 && errno == EINTR)
            ;
    }
    ~FolderLock()
    {
        if (file >= 0)
            close(file);
    }

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int file;
};

std::error_code Refused()
{
    return std::make_error_code(std::errc::operation_canceled);
}

// A new file takes the place of whatever has the name, without following it if it is a link.
std::error_code PutNewFile(const fs::path& path, std::string_view content, const std::optional<struct stat>& old,
                           const ReplaceCheck& mayReplace = {})
{
    fs::path temporary;
    std::error_code error = WriteNewFile(path.parent_path(), content, old, temporary);
    if (!error && mayReplace && !mayReplace())
        error = Refused();
    if (!error)
        fs::rename(temporary, path, error);
    if (error && !temporary.empty())
        unlink(temporary.c_str());
    else
        FlushFolder(path.parent_path());
    return error;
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
    return FileAttributes{S_ISDIR(status.st_mode), SinceEpoch(status.st_atim)};
}

std::optional<FileVersion> GetFileVersion(const std::string& path, std::error_code& error)
{
    struct stat status = {};
    if (stat(NativePath(path).c_str(), &status) != 0)
    {
        error = LastError();
        return std::nullopt;
    }
    return FileVersion{status.st_dev, status.st_ino, status.st_size, SinceEpoch(status.st_mtim),
                       SinceEpoch(status.st_ctim)};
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
    return ReadFileStart(path, std::string().max_size(), error);
}

std::string ReadFileStart(const fs::path& path, std::size_t most, std::error_code& error, eLinks links)
{
    // Without O_NONBLOCK, a named pipe would not even open.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == LINKS_REFUSED ? O_NOFOLLOW : 0));
    if (file < 0)
    {
        error = LastError();
        return {};
    }
    const ScopeExit closeFile([file] { close(file); });
    std::string content;
    error = ReadStart(file, most, content);
    return error ? std::string() : content;
}

std::string DescribeReadError(const std::error_code& error)
{
    if (error == std::errc::invalid_argument)
        return "is not a regular file";
    return "cannot be read (" + error.message() + ')';
}

std::error_code ReplaceFile(const fs::path& path, std::string_view content, const ReplaceCheck& mayReplace)
{
    return ReplaceRegularFile(FollowLinks(path), content, mayReplace);
}

// The rename puts the new file in the place of a link that appears meanwhile, and never writes through it.
std::error_code ReplaceRegularFile(const fs::path& path, std::string_view content, const ReplaceCheck& mayReplace)
{
    std::optional<FolderLock> turn;
    if (mayReplace)
    {
        turn.emplace(path.parent_path());
        if (!mayReplace())
            return Refused();
    }
    std::optional<struct stat> old;
    if (struct stat status = {}; lstat(path.c_str(), &status) == 0)
    {
        if (S_ISLNK(status.st_mode))
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        if (const std::error_code error = RequireRegularFile(status))
            return error;
        if (access(path.c_str(), W_OK) != 0)
            return LastError();
        old = status;
    }

    return PutNewFile(path, content, old, mayReplace);
}

std::error_code ReplaceWithNewFile(const fs::path& path, std::string_view content)
{
    return PutNewFile(path, content, std::nullopt);
}

fs::path GetUserConfigFolder()
{
    constexpr char kFolderName[] = "return-path-drc";
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return fs::path(config) / kFolderName;
    // Not the current folder, which would be a different one at each run.
    const char* home = std::getenv("HOME");
    return home && *home ? fs::path(home) / ".config" / kFolderName : fs::path();
}
