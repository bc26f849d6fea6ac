/*
 * Writes debug text by its length, as a string_view need not end in a null.
 */
#include "system/DebugOutput.h"

#include <cstdio>
#include <cstdlib>

void OutputDebugString(std::string_view text)
{
    const char* wanted = std::getenv("DRC_DEBUG_OUTPUT");
    if (wanted && *wanted)
        std::fwrite(text.data(), 1, text.size(), stderr);
}
