/*
 * Reads the entries from a stream in one fixed order, matching each key literally and taking the
 * next word as its value.
 */
#include "verify/custom/ControlFile.h"

#include "system/String.h"

#include <string_view>

namespace
{

bool Skip(std::istream& text, std::string_view expected)
{
    for (const char c : expected)
    {
        if (text.get() != c)
            return false;
    }
    return true;
}

std::string ReadValue(std::istream& text, const char* key)
{
    std::string value;
    if (!Skip(text, key) || !Skip(text >> std::ws, "=") || !(text >> value))
        throw ControlFileError(Format("expected \"%s = value\"", key));
    // Also runs after the last value, so a text with nothing but white space left is at its end on
    // return.
    text >> std::ws;
    return value;
}

} // namespace

ControlFile ReadControlFile(std::istream& text)
{
    // A braced list is evaluated from left to right, which keeps the reads in the file's order.
    return {.library = ReadValue(text, "ODlibrary"),
            .project = ReadValue(text, "project"),
            .design = ReadValue(text, "design"),
            .drc = ReadValue(text, "drc"),
            .models = ReadValue(text, "models"),
            .result = ReadValue(text, "result")};
}
