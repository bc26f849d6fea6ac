#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Profile (INI) files. Sections and keys are found without regard to case; a backslash in a path separates.

struct ProfileEntry
{
    std::string section;
    std::string key;
    std::string value;
};

// Larger files are neither read nor written: no profile comes near it, and a sparse file of gigabytes would take
// that much memory for each key asked of it.
constexpr std::size_t kLargestProfile = std::size_t{1} << 20;

// The text of a profile file, changed in place so that its comments and its layout stay.
class ProfileText
{
public:
    ProfileText() = default;
    explicit ProfileText(std::string text) : text(std::move(text)) {}

    const std::string& GetText() const { return text; }
    // Without the blanks and the quotes around it.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    void Set(const ProfileEntry& entry);

private:
    struct Place
    {
        // From the equals sign to the start of the next line.
        std::optional<std::string_view> value;
        // Behind the section's last key.
        std::optional<std::size_t> sectionEnd;
    };

    Place Find(std::string_view section, std::string_view key) const;

    std::string text;
};

// Only a regular file of at most kLargestProfile bytes, which may be reached through a link. Empty when there is none,
// and `error` says why; file_too_large for one that is larger.
ProfileText ReadProfile(const std::string& path, std::error_code& error);

// Without the blanks and the quotes around it. Nothing when the file or the key is not there.
std::optional<std::string> GetPrivateProfileString(const std::string& section, const std::string& key,
                                                   const std::string& path);

// Makes the file, the section and the key as needed, and keeps all else that the file holds. A link at the path is
// never written through. False when the file cannot be read or written, or is a link: it is then as it was.
[[nodiscard]] bool WritePrivateProfileString(const std::string& section, const std::string& key,
                                             const std::string& value, const std::string& path);

// All of them or none.
[[nodiscard]] bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path);

// The registry is the profile file registry.ini in the user's configuration folder, with a section for each key path.
std::optional<std::string> ReadRegistryValue(const std::string& keyPath, const std::string& name);

// The program keeps its own values below Software\<key>; its application object names the key. Empty until then.
void SetProgramRegistryKey(const std::string& key);
const std::string& GetProgramRegistryKey();
