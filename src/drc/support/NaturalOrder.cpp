#include "drc/support/NaturalOrder.h"

#include <string_view>
#include <utility>

namespace
{

template <class T>
int Compare(const T& a, const T& b)
{
    return (a > b) - (a < b);
}

// Moves past a run of digits. Without its leading zeros, the longer run is the larger number.
std::pair<std::size_t, std::string_view> TakeNumber(const char*& text)
{
    while (*text == '0')
        ++text;
    const char* first = text;
    while (GetNameCharClass(*text) == NAMECHAR_DIGIT)
        ++text;
    const std::string_view digits(first, text);
    return {digits.size(), digits};
}

signed char TakeCapital(const char*& text)
{
    const char c = *text++;
    return static_cast<signed char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

} // namespace

eNameCharClass GetNameCharClass(char c)
{
    if (c == '\0')
        return NAMECHAR_END;
    if (c == '_')
        return NAMECHAR_UNDERSCORE;
    if (c >= '0' && c <= '9')
        return NAMECHAR_DIGIT;
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ? NAMECHAR_LETTER : NAMECHAR_OTHER;
}

int CompareNamesNatural(const char* a, const char* b)
{
    while (true)
    {
        const eNameCharClass charClass = GetNameCharClass(*a);
        if (charClass == NAMECHAR_END || charClass != GetNameCharClass(*b))
            return Compare(charClass, GetNameCharClass(*b));

        const int order = charClass == NAMECHAR_DIGIT ? Compare(TakeNumber(a), TakeNumber(b))
                                                      : Compare(TakeCapital(a), TakeCapital(b));
        if (order != 0)
            return order;
    }
}
