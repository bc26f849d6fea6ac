#pragma once

#include <optional>
#include <string>
#include <string_view>

// A preference scheme is a profile file in the preferences folder.
constexpr std::string_view kSchemeExtension = ".pre";

// The key that is not 0 in the file of the active scheme.
constexpr char kManagerSection[] = "Manager";
constexpr char kActiveSchemeKey[] = "ActiveScheme";

// A scheme's name is one that its file keeps within the folder: it holds no slash or backslash, and is neither "." nor
// "..".
bool IsSchemeName(std::string_view name);

// The built-in default of a key. Unlike in a file, the case of both names matters.
std::optional<std::string_view> FindDefaultSetting(std::string_view section, std::string_view key);

struct SchemeKey
{
    std::string section;
    std::string key;
};
