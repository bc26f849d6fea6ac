#pragma once

#include <optional>
#include <string>
#include <vector>

// Profile (INI) files. Sections and keys are found without regard to case; a backslash in a path separates.

struct ProfileEntry
{
    std::string section;
    std::string key;
    std::string value;
};

// Without the blanks and the quotes around it. Nothing when the file or the key is not there.
std::optional<std::string> GetPrivateProfileString(const std::string& section, const std::string& key,
                                                   const std::string& path);

// Makes the file, the section and the key as needed, and keeps all else that the file holds.
// False when the file cannot be read or written: it is then as it was.
[[nodiscard]] bool WritePrivateProfileString(const std::string& section, const std::string& key,
                                             const std::string& value, const std::string& path);

// All of them or none.
[[nodiscard]] bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path);

// The registry is the profile file registry.ini in the user's configuration folder, with a section for each key path.
std::optional<std::string> ReadRegistryValue(const std::string& keyPath, const std::string& name);

// The program keeps its own values below Software\<key>; its application object names the key. Empty until then.
void SetProgramRegistryKey(const std::string& key);
const std::string& GetProgramRegistryKey();
