#pragma once

#include "host/RulesData.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// Goes through the lines of a record that are not empty.
class RecordLines
{
public:
    explicit RecordLines(const iDRCRecord& record) : text(GetRecordText(record)) {}

    // Moves to the first line, and tells whether it opens a record of this kind. Any version will do.
    bool ReadHeader(std::string_view kind);
    // Whether a line after this one opens a record too, of any kind, as a block copied within a record does. It is
    // found as the first one is, anywhere in its line, but not on a line that the reader takes for one of `textKeys`,
    // whose name or text may read like anything.
    bool HasLaterHeader(std::initializer_list<std::string_view> textKeys) const;
    // Past the last line it answers false, and the line is empty.
    bool Next();

    std::string_view GetLine() const { return std::string_view(text).substr(start, end - start); }
    // The rest of the line, if it begins with the keyword. One further on is part of some name.
    std::optional<std::string_view> After(std::string_view keyword) const;

private:
    std::string text;
    std::size_t start = 0;
    std::size_t end = 0;
};

// Without the blanks around it, and then without one quote at each end, whether or not the other is there.
std::string Unquote(std::string_view value);

// A line of a record ends at a line feed, so a name is written, and found again, with a blank for each of its own.
std::string OneLine(std::string_view text);

// What follows the first occurrence of the key.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view key);
