/*
 * Converts between numbers and text with the C library. Format and ParseDouble switch the calling
 * thread to the C locale while they run, and the scope object puts the earlier one back on return.
 */
#include "system/String.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{

// Keeps the user's locale out of the C library's number conversions.
class NeutralLocaleScope
{
public:
    NeutralLocaleScope() : previous(uselocale(Neutral())) {}
    ~NeutralLocaleScope() { uselocale(previous); }

    NeutralLocaleScope(const NeutralLocaleScope&) = delete;
    NeutralLocaleScope& operator=(const NeutralLocaleScope&) = delete;

private:
    static locale_t Neutral()
    {
        static const locale_t neutral = newlocale(LC_ALL_MASK, "C", nullptr);
        return neutral;
    }

    locale_t previous;
};

} // namespace

std::string Format(const char* format, ...)
{
    const NeutralLocaleScope locale;
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    // A failed measurement gives a negative length and thus an empty text.
    std::string text(std::max(length, 0), '\0');
    // The first pass used up the argument list, so it is started anew.
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

double ParseDouble(std::string_view text)
{
    const NeutralLocaleScope locale;
    // The copy adds the terminating null that a string_view need not have.
    return std::strtod(std::string(text).c_str(), nullptr);
}

int ParseInt(std::string_view text)
{
    const long value = std::strtol(std::string(text).c_str(), nullptr, 10);
    // A cast alone could wrap; here 3000000000 becomes 2147483647.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}
