/*
 * Reads and changes INI text held whole in memory. Lookups read the file anew on each call and
 * search it with Find; writes read it, apply Set for each entry and replace the file once at the
 * end. Registry values take the same way as other lookups, with the key path as the section.
 */
#include "system/Profile.h"

#include "system/Files.h"

#include <algorithm>
#include <string_view>

namespace
{

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    // For a text of blanks alone the search gives npos, which min turns into the full length, so
    // nothing is left.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string_view Unquote(std::string_view text)
{
    const bool quoted = text.size() >= 2 && text.front() == text.back() && (text[0] == '"' || text[0] == '\'');
    return quoted ? text.substr(1, text.size() - 2) : text;
}

bool SameName(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return std::ranges::equal(Trim(a), Trim(b), {}, fold, fold);
}

std::string ReadProfileFile(const std::filesystem::path& path, eLinks links, std::error_code& error)
{
    // One byte more than allowed is asked for, since a file cut at exactly the limit would look
    // like one that fits.
    std::string text = ReadFileStart(path, kLargestProfile + 1, error, links);
    if (text.size() > kLargestProfile)
        error = std::make_error_code(std::errc::file_too_large);
    return error ? std::string() : text;
}

std::optional<std::string> ReadValue(const std::filesystem::path& path, std::string_view section, std::string_view key)
{
    std::error_code error;
    return ProfileText(ReadProfileFile(path, LINKS_FOLLOWED, error)).Get(section, key);
}

std::string& ProgramRegistryKey()
{
    // Made on first use, so a global object of another source file may set the key while globals
    // are still being constructed.
    static std::string key;
    return key;
}

} // namespace

std::optional<std::string> ProfileText::Get(std::string_view section, std::string_view key) const
{
    const Place place = Find(section, key);
    if (!place.value)
        return std::nullopt;
    return std::string(Unquote(Trim(*place.value)));
}

void ProfileText::Set(const ProfileEntry& entry)
{
    const std::string lineEnd = text.find("\r\n") == std::string::npos ? "\n" : "\r\n";
    if (!text.empty() && !text.ends_with('\n'))
        text += lineEnd;

    // Searched only after the line end above is added, because the place holds a view and an
    // offset into the text.
    const Place place = Find(entry.section, entry.key);
    const std::string line = entry.key + '=' + entry.value + lineEnd;
    // The old value reaches past its line end, so the new one brings its own: setting 7 turns
    // "Width = 5" into "Width =7".
    if (place.value)
        text.replace(place.value->data() - text.data(), place.value->size(), entry.value + lineEnd);
    else if (place.sectionEnd)
        text.insert(*place.sectionEnd, line);
    else
        text += '[' + entry.section + ']' + lineEnd + line;
}

ProfileText::Place ProfileText::Find(std::string_view section, std::string_view key) const
{
    Place place;
    bool inSection = false;
    for (std::size_t at = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0; at < text.size();)
    {
        // A last line without a line end gives npos; min and + 1 then make next the text's size.
        const std::size_t next = std::min(text.find('\n', at), text.size() - 1) + 1;
        const std::string_view line = std::string_view(text).substr(at, next - at);
        const std::string_view content = Trim(line);
        const std::size_t equals = line.find('=');
        at = next;

        // For [A] the closing bracket is at 2, so the name has length 1; without that bracket the
        // rest of the line is the name.
        if (content.starts_with('['))
            inSection = SameName(content.substr(1, content.find(']') - 1), section);
        else if (content.starts_with(';') || equals == std::string_view::npos)
            continue;
        else if (inSection && SameName(line.substr(0, equals), key))
            return {line.substr(equals + 1), next};

        // Comments and blank lines skip this, so a new key lands before the blank lines that part
        // two sections.
        if (inSection)
            place.sectionEnd = next;
    }
    return place;
}

ProfileText ReadProfile(const std::string& path, std::error_code& error)
{
    return ProfileText(ReadProfileFile(NativePath(path), LINKS_FOLLOWED, error));
}

std::optional<std::string> GetPrivateProfileString(const std::string& section, const std::string& key,
                                                   const std::string& path)
{
    return path.empty() ? std::nullopt : ReadValue(NativePath(path), section, key);
}

bool WritePrivateProfileString(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& path)
{
    return WritePrivateProfileStrings({{section, key, value}}, path);
}

bool WritePrivateProfileStrings(const std::vector<ProfileEntry>& entries, const std::string& path)
{
    std::error_code error;
    ProfileText profile(ReadProfileFile(NativePath(path), LINKS_REFUSED, error));
    // A missing file counts as an empty profile; any other error stops here, or the write would
    // replace a file whose content was not read.
    if (path.empty() || (error && error != std::errc::no_such_file_or_directory))
        return false;
    for (const ProfileEntry& entry : entries)
        profile.Set(entry);
    return !ReplaceRegularFile(NativePath(path), profile.GetText());
}

std::optional<std::string> ReadRegistryValue(const std::string& keyPath, const std::string& name)
{
    const std::filesystem::path folder = GetUserConfigFolder();
    return folder.empty() ? std::nullopt : ReadValue(folder / "registry.ini", keyPath, name);
}

void SetProgramRegistryKey(const std::string& key)
{
    ProgramRegistryKey() = key;
}

const std::string& GetProgramRegistryKey()
{
    return ProgramRegistryKey();
}
