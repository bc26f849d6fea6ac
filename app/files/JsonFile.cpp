#include "app/files/JsonFile.h"

#include "app/files/FileError.h"
#include "system/Files.h"
#include "system/String.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <string_view>

namespace
{

// The parser keeps every character since its last token for the message of an error, eight for a line end, so that
// a long run of blank lines before a bad byte took gigabytes. It is given the text with each run of white space
// between tokens cut to its first character, which changes nothing that it reads.
class TokenText
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    static TokenText Begin(std::string_view text) { return TokenText(text.data(), text.data() + text.size()); }
    static TokenText End(std::string_view text)
    {
        return TokenText(text.data() + text.size(), text.data() + text.size());
    }

    const char& operator*() const { return *at; }
    bool operator==(const TokenText& other) const { return at == other.at; }

    TokenText& operator++()
    {
        Pass(*at++);
        while (at != end && !inString && afterBlank && IsBlank(*at))
            ++at;
        return *this;
    }

    // From 1, in the whole text, for the place that the parser gives from 1 in what it was given.
    static std::size_t WholeTextByte(std::string_view text, std::size_t byte)
    {
        TokenText position = Begin(text);
        for (std::size_t count = 1; count < byte && position.at != position.end; ++count)
            ++position;
        return position.at - text.data() + 1;
    }

private:
    TokenText(const char* at, const char* end) : at(at), end(end) {}

    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    void Pass(char c)
    {
        afterBlank = !inString && IsBlank(c);
        if (escaped)
            escaped = false;
        else if (inString && c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
    }

    const char* at;
    const char* end;
    bool inString = false;
    bool escaped = false;
    bool afterBlank = false;
};

// `byte` counts from 1.
std::string LineAndColumn(std::string_view text, std::size_t byte)
{
    const std::string_view before = text.substr(0, byte - 1);
    const std::size_t lineStart = before.rfind('\n') + 1;
    return Format("line %td, column %zu", std::count(before.begin(), before.end(), '\n') + 1,
                  before.size() - lineStart + 1);
}

// The parser's exception for a number that is too large has no place; only a reader of its events is told.
struct ErrorFinder : nlohmann::detail::json_sax_acceptor<nlohmann::json>
{
    bool parse_error(std::size_t end, const std::string& token, const std::exception& /*error*/)
    {
        byte = end - token.size() + 1;
        return false;
    }

    std::size_t byte = 1;
};

// `wholeTextByte` turns a place that the parser gives into one in `text`.
template <class Iterator, class WholeTextByte>
nlohmann::json ParseRange(const std::string& path, const std::string& text, Iterator begin, Iterator end,
                          WholeTextByte wholeTextByte)
{
    try
    {
        return nlohmann::json::parse(begin, end);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw FileError(path, LineAndColumn(text, wholeTextByte(error.byte)), "not valid JSON");
    }
    catch (const nlohmann::json::out_of_range&)
    {
        ErrorFinder finder;
        nlohmann::json::sax_parse(begin, end, &finder);
        throw FileError(path, LineAndColumn(text, wholeTextByte(finder.byte)), "the number is too large");
    }
}

// A run of white space shorter than this costs the parser's message little, and a text without a longer one is
// read as it is, which is quicker.
constexpr std::size_t kLongBlankRun = 4096;

bool HasLongBlankRun(std::string_view text)
{
    std::size_t run = 0;
    for (const char c : text)
    {
        run = c == ' ' || c == '\t' || c == '\n' || c == '\r' ? run + 1 : 0;
        if (run >= kLongBlankRun)
            return true;
    }
    return false;
}

nlohmann::json Parse(const std::string& path, const std::string& text)
{
    if (!HasLongBlankRun(text))
        return ParseRange(path, text, text.data(), text.data() + text.size(), std::identity());
    return ParseRange(path, text, TokenText::Begin(text), TokenText::End(text),
                      [&text](std::size_t byte) { return TokenText::WholeTextByte(text, byte); });
}

} // namespace

std::string ReadTextFile(const std::string& path)
{
    std::error_code error;
    std::string text = ReadWholeFile(path, error);
    if (error)
        throw FileError(path, "", DescribeReadError(error));
    return text;
}

JsonValue::JsonValue(const nlohmann::json& value, const std::string& file, std::string place)
    : value(&value), file(&file), place(std::move(place))
{}

JsonValue JsonValue::operator[](const char* key) const
{
    std::optional<JsonValue> member = Find(key);
    if (!member)
        throw FileError(*file, PlaceOf(key), "is missing");
    return std::move(*member);
}

std::optional<JsonValue> JsonValue::Find(const char* key) const
{
    if (!value->is_object())
        Refuse("must be an object");
    const auto member = value->find(key);
    if (member == value->end())
        return std::nullopt;
    return JsonValue(*member, *file, PlaceOf(key));
}

std::vector<JsonValue> JsonValue::AsList() const
{
    if (!value->is_array())
        Refuse("must be a list");
    std::vector<JsonValue> items;
    items.reserve(value->size());
    for (const nlohmann::json& item : *value)
        items.emplace_back(item, *file, place + '[' + std::to_string(items.size()) + ']');
    return items;
}

std::string JsonValue::AsString() const
{
    if (!value->is_string())
        Refuse("must be a text");
    return value->get<std::string>();
}

std::string JsonValue::AsName() const
{
    // The module reads a name up to its first NUL, and would take one with a NUL for another.
    std::string name = AsString();
    if (name.find('\0') != name.npos)
        Refuse("must not hold a NUL character");
    return name;
}

double JsonValue::AsNumber() const
{
    if (!value->is_number())
        Refuse("must be a number");
    return value->get<double>();
}

int JsonValue::AsInt() const
{
    const double number = AsNumber();
    if (number != std::trunc(number))
        Refuse("must be a whole number");
    if (number < INT_MIN || number > INT_MAX)
        Refuse("is out of range");
    return static_cast<int>(number);
}

bool JsonValue::AsBool() const
{
    if (!value->is_boolean())
        Refuse("must be true or false");
    return value->get<bool>();
}

std::vector<JsonValue> JsonValue::ListOrEmpty(const char* key) const
{
    const std::optional<JsonValue> member = Find(key);
    return member ? member->AsList() : std::vector<JsonValue>();
}

double JsonValue::NumberOr(const char* key, double absent) const
{
    const std::optional<JsonValue> member = Find(key);
    return member ? member->AsNumber() : absent;
}

bool JsonValue::BoolOr(const char* key, bool absent) const
{
    const std::optional<JsonValue> member = Find(key);
    return member ? member->AsBool() : absent;
}

void JsonValue::Refuse(const std::string& problem) const
{
    throw FileError(*file, place, problem);
}

std::string JsonValue::PlaceOf(const char* key) const
{
    return place.empty() ? key : place + '.' + key;
}

JsonFile::JsonFile(const std::string& path) : JsonFile(path, ReadTextFile(path)) {}

JsonFile::JsonFile(const std::string& path, const std::string& text)
    : path(path), root(std::make_unique<nlohmann::json>(Parse(path, text)))
{}

JsonFile::~JsonFile() = default;

JsonValue JsonFile::GetRoot() const
{
    return {*root, path, ""};
}

void JsonFile::RequireFormat(int format) const
{
    const JsonValue found = GetRoot()["format"];
    if (found.AsInt() != format)
        found.Refuse(Format("must be %d", format));
}
