/*
 * Walks the text of a record line by line and supplies the small text helpers that the readers and
 * the writer share. The current line is empty until the first call of Next, which ReadHeader
 * makes. The views handed out point into the reader's own string, so they must not outlive it.
 */
#include "drc/records/RecordLines.h"

#include <algorithm>

namespace
{

// The length is given because a view made from the bare literal would stop at the null character,
// which ends a line too.
constexpr std::string_view kLineEnds("\n\0", 2);

std::string_view SkipBlanks(std::string_view text)
{
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

bool OpensRecord(std::string_view line, std::string_view kind)
{
    const std::optional<std::string_view> rest = FindValue(line, kind);
    return rest && FindValue(*rest, "(V:");
}

} // namespace

bool RecordLines::ReadHeader(std::string_view kind)
{
    Next();
    return OpensRecord(GetLine(), kind);
}

bool RecordLines::HasLaterHeader(std::initializer_list<std::string_view> textKeys) const
{
    // The copy has its own text and position, so the caller's reader stays on its line.
    RecordLines later = *this;
    while (later.Next())
    {
        const bool holdsText =
            std::ranges::any_of(textKeys, [&](std::string_view key) { return later.After(key).has_value(); });
        // The header of a validation error holds that of an error.
        if (!holdsText && (OpensRecord(later.GetLine(), "RULE") || OpensRecord(later.GetLine(), "ERROR")))
            return true;
    }
    return false;
}

bool RecordLines::Next()
{
    // Skipping a whole run of line ends is what passes over empty lines: in "A\n\nB" the second
    // call gives start 3 and end 4. At the end of the text both become its size.
    start = std::min(text.find_first_not_of(kLineEnds, end), text.size());
    end = std::min(text.find_first_of(kLineEnds, start), text.size());
    return start < end;
}

std::optional<std::string_view> RecordLines::After(std::string_view keyword) const
{
    const std::string_view line = SkipBlanks(GetLine());
    if (!line.starts_with(keyword))
        return std::nullopt;
    return line.substr(keyword.size());
}

std::string Unquote(std::string_view value)
{
    value = SkipBlanks(value);
    if (value.starts_with('"'))
        value.remove_prefix(1);
    // The blanks outside the quotes go before the closing quote is looked for, while those inside
    // stay: ` "a " ` becomes `a `. For an empty value npos + 1 wraps to 0.
    value = value.substr(0, value.find_last_not_of(' ') + 1);
    if (value.ends_with('"'))
        value.remove_suffix(1);
    return std::string(value);
}

std::string OneLine(std::string_view text)
{
    std::string line(text);
    std::ranges::replace(line, '\n', ' ');
    return line;
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view key)
{
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos)
        return std::nullopt;
    return text.substr(at + key.size());
}
