#pragma once

#include <string_view>

// Writes to standard error when the environment variable DRC_DEBUG_OUTPUT is set and not empty.
void OutputDebugString(std::string_view text);
