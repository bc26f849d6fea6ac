#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// In a path that is given as a text, a backslash separates as a slash does. A std::filesystem::path is taken as it is.
std::filesystem::path NativePath(std::string path);

struct FileAttributes
{
    bool isDirectory = false;
    std::chrono::nanoseconds lastAccess{};
};

// Nothing when there is no such file or folder.
std::optional<FileAttributes> GetFileAttributes(const std::string& path);

// Changes whenever the file is written or another takes its place.
struct FileVersion
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::chrono::nanoseconds modified{};
    std::chrono::nanoseconds changed{};

    bool operator==(const FileVersion&) const = default;
};

// Of the file that a link points to. Nothing when there is none, and `error` says why.
std::optional<FileVersion> GetFileVersion(const std::string& path, std::error_code& error);

// The names of the files in a folder, without its subfolders, in the order of their bytes.
std::vector<std::string> ListFiles(const std::string& folder);

// Empty on failure, and `error` says why. Only a regular file is read: a named pipe, a device or /dev/zero is refused
// at once, where it would be waited for, or read until memory runs out.
std::string ReadWholeFile(const std::filesystem::path& path, std::error_code& error);
// Whether a link at a file's name is followed, or refused with too_many_symbolic_link_levels.
enum eLinks
{
    LINKS_FOLLOWED,
    LINKS_REFUSED
};

// The same, but no more than the first `most` bytes.
std::string ReadFileStart(const std::filesystem::path& path, std::size_t most, std::error_code& error,
                          eLinks links = LINKS_FOLLOWED);

// Why ReadWholeFile read nothing, as a user is told it after the file's name.
std::string DescribeReadError(const std::error_code& error);

// Whatever happens, even a power cut, the file is afterwards the old one or the new one, whole. It keeps its
// permissions and, where the process may set them, its owner and group; a link to it stays a link. A read-only file
// is not replaced. A process that is killed meanwhile may leave a hidden temporary file beside it.
//
// With `mayReplace`, the file's folder is locked from before the first question to the rename, against all who replace
// a file in it with a check too, so that they take turns; the lock is advisory. The question is asked before the new
// file is written, and again just before it takes the old one's place: when it answers no, the old file stays and the
// result is std::errc::operation_canceled.
using ReplaceCheck = std::function<bool()>;
[[nodiscard]] std::error_code ReplaceFile(const std::filesystem::path& path, std::string_view content,
                                          const ReplaceCheck& mayReplace = {});

// The same, but a link at that name is refused and the file it points to stays as it was.
[[nodiscard]] std::error_code ReplaceRegularFile(const std::filesystem::path& path, std::string_view content,
                                                 const ReplaceCheck& mayReplace = {});

// The same, but a link at that name is replaced by the new file and not followed, and the file is new: it keeps
// nothing of the old one.
[[nodiscard]] std::error_code ReplaceWithNewFile(const std::filesystem::path& path, std::string_view content);

// This system's folder within the user's configuration. It need not exist. Empty when neither XDG_CONFIG_HOME nor HOME
// is set.
std::filesystem::path GetUserConfigFolder();
