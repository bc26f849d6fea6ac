#include "app/files/JsonFile.h"

#include "app/files/FileError.h"
#include "system/String.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{

std::string ReadText(const std::string& path)
{
    const auto close = [](std::FILE* file) { std::fclose(file); };
    const std::unique_ptr<std::FILE, decltype(close)> file(std::fopen(path.c_str(), "rb"));
    std::string text;
    char block[1 << 16];
    while (const std::size_t count = file ? std::fread(block, 1, sizeof block, file.get()) : 0)
        text.append(block, count);
    if (!file || std::ferror(file.get()))
        throw FileError(path, "", Format("cannot be read (%s)", std::strerror(errno)));
    return text;
}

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

nlohmann::json Parse(const std::string& path)
{
    const std::string text = ReadText(path);
    try
    {
        return nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw FileError(path, LineAndColumn(text, error.byte), "not valid JSON");
    }
    catch (const nlohmann::json::out_of_range&)
    {
        ErrorFinder finder;
        nlohmann::json::sax_parse(text, &finder);
        throw FileError(path, LineAndColumn(text, finder.byte), "the number is too large");
    }
}

} // namespace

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

JsonFile::JsonFile(const std::string& path) : path(path), root(std::make_unique<nlohmann::json>(Parse(path))) {}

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
