#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// A value in a JSON file that knows its place there, such as "paths[12].layer". Whatever is not as it is asked for
// is refused with a FileError. It lasts as long as its JsonFile.
class JsonValue
{
public:
    JsonValue(const nlohmann::json& value, const std::string& file, std::string place);

    // A member that must be there.
    JsonValue operator[](const char* key) const;
    std::optional<JsonValue> Find(const char* key) const;

    std::vector<JsonValue> AsList() const;
    std::string AsString() const;
    // A text without NUL characters.
    std::string AsName() const;
    double AsNumber() const;
    int AsInt() const;
    bool AsBool() const;

    // Members that may be absent.
    std::vector<JsonValue> ListOrEmpty(const char* key) const;
    double NumberOr(const char* key, double absent) const;
    bool BoolOr(const char* key, bool absent) const;

    [[noreturn]] void Refuse(const std::string& problem) const;

private:
    std::string PlaceOf(const char* key) const;

    const nlohmann::json* value;
    const std::string* file;
    std::string place;
};

// A regular file, whole. Throws FileError.
std::string ReadTextFile(const std::string& path);

// Throws FileError for a file that is unreadable or is not JSON.
class JsonFile
{
public:
    explicit JsonFile(const std::string& path);
    // The text that was read from the file.
    JsonFile(const std::string& path, const std::string& text);
    ~JsonFile();

    JsonValue GetRoot() const;

    // Refuses a file whose "format" is another.
    void RequireFormat(int format) const;

private:
    std::string path;
    std::unique_ptr<nlohmann::json> root;
};
