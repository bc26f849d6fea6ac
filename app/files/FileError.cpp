/*
 * Builds messages that stay on one line: OneLine replaces control characters one for one, and
 * FileError passes its joined text through it.
 */
#include "app/files/FileError.h"

#include <algorithm>

std::string OneLine(std::string text)
{
    const auto isControl = [](unsigned char c) { return c < ' ' || c == 0x7f; };
    std::replace_if(text.begin(), text.end(), isControl, '?');
    return text;
}

FileError::FileError(const std::string& file, const std::string& place, const std::string& problem)
    : std::runtime_error(OneLine(file + ": " + (place.empty() ? "" : place + ": ") + problem))
{}
