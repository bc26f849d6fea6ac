#include "drc/DRCManager.h"
#include "drc/settings/Schemes.h"
#include "system/Files.h"
#include "system/Profile.h"
#include "system/String.h"

#include <algorithm>
#include <tuple>

namespace
{

// Of several that were used at the same time, the first.
std::string FindLastUsedScheme(const CDRCManager& manager, const std::vector<std::string>& names)
{
    return std::ranges::max(names, {}, [&manager](const std::string& name) {
        const std::optional<FileAttributes> attributes = GetFileAttributes(manager.GetSchemeFilePath(name));
        return attributes ? attributes->lastAccess : std::chrono::nanoseconds::min();
    });
}

} // namespace

std::optional<int> CDRCManager::GetInt(const std::string& section, const std::string& key) const
{
    const std::optional<std::string> text = GetString(section, key);
    return text ? std::optional(ParseInt(*text)) : std::nullopt;
}

std::optional<double> CDRCManager::GetDouble(const std::string& section, const std::string& key) const
{
    const std::optional<std::string> text = GetString(section, key);
    return text ? std::optional(ParseDouble(*text)) : std::nullopt;
}

std::optional<std::string> CDRCManager::GetString(const std::string& section, const std::string& key) const
{
    if (section.empty() || key.empty())
        return std::nullopt;
    if (std::optional<std::string> text = schemeFiles.Read(activeSchemeFile).Get(section, key); text && !text->empty())
        return text;
    return std::optional<std::string>(FindDefaultSetting(section, key));
}

bool CDRCManager::IsMarkedActive(const std::string& name) const
{
    const ProfileText& scheme = schemeFiles.Read(GetSchemeFilePath(name));
    return ParseInt(scheme.Get(kManagerSection, kActiveSchemeKey).value_or("")) != 0;
}

std::vector<std::string> CDRCManager::GetSchemeNames() const
{
    std::vector<std::string> names;
    for (const std::string& file : ListFiles(prefsDir))
    {
        if (file.size() <= kSchemeExtension.size() || !file.ends_with(kSchemeExtension))
            continue;
        std::string name = file.substr(0, file.size() - kSchemeExtension.size());
        if (IsSchemeName(name))
            names.push_back(std::move(name));
        else
            schemeFiles.PassOver(file);
    }
    std::ranges::sort(names);
    return names;
}

std::string CDRCManager::GetSchemeFilePath(const std::string& name) const
{
    return name.empty() ? "" : Format("%s\\%s.pre", prefsDir.c_str(), name.c_str());
}

void CDRCManager::SetActiveScheme(const std::string& name)
{
    activeSchemeName = name;
    activeSchemeFile = GetSchemeFilePath(name);
}

bool CDRCManager::SelectActiveScheme()
{
    if (!activeSchemeFile.empty())
        return true;
    std::vector<std::string> names = GetSchemeNames();
    if (names.empty())
        return false;

    // Looking for the mark is itself an access, so the times are taken first.
    const std::string lastUsed = FindLastUsedScheme(*this, names);
    std::erase_if(names, [this](const std::string& name) { return !IsMarkedActive(name); });
    if (names.size() == 1)
    {
        SetActiveScheme(names.front());
        return true;
    }

    SetActiveScheme(lastUsed);
    // A scheme that cannot be marked serves all the same.
    std::ignore = WritePrivateProfileString(kManagerSection, kActiveSchemeKey, "1", activeSchemeFile);
    return true;
}
