#pragma once

#include <string>
#include <string_view>

// Texts are UTF-8 throughout.
using SYS_String = std::string;

// As printf, of any length, with a point as the decimal separator in every locale.
[[gnu::format(printf, 1, 2)]] std::string Format(const char* format, ...);

// The number that the text begins with, or 0; as atof, with a point as the decimal separator in every locale.
double ParseDouble(std::string_view text);

// The integer that the text begins with, or 0; as atoi, but one that does not fit gives the nearest that does.
int ParseInt(std::string_view text);
