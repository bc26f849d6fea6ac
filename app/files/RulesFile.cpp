/*
 * Loads the stored rules from JSON and saves them in the same shape, without overwriting what
 * another program wrote in between. The caller's `seen` carries the text from ReadRulesFile to
 * WriteRulesFile, and is nullopt where there was no file. The save hands ReplaceFile a check that
 * compares this text with the file's current one.
 */
#include "app/files/RulesFile.h"

#include "app/files/FileError.h"
#include "app/files/JsonFile.h"
#include "system/Files.h"

#include <nlohmann/json.hpp>

namespace
{

using Json = nlohmann::ordered_json;

constexpr int kFormat = 1;

std::vector<std::string> ReadNames(const JsonValue& rule, const char* key)
{
    std::vector<std::string> names;
    for (const JsonValue& name : rule.ListOrEmpty(key))
        names.push_back(name.AsName());
    return names;
}

std::vector<StoredFinding> ReadFindings(const JsonValue& rule, const char* key)
{
    std::vector<StoredFinding> findings;
    for (const JsonValue& finding : rule.ListOrEmpty(key))
        findings.push_back({finding["id"].AsInt(), finding["record"].AsString()});
    return findings;
}

StoredRule ReadRule(const JsonValue& value)
{
    StoredRule rule;
    // Only the record is required; absent flags are read as false and absent lists as empty.
    rule.record = value["record"].AsString();
    rule.done = value.BoolOr("done", false);
    rule.verified = value.BoolOr("verified", false);
    rule.nets = ReadNames(value, "nets");
    rule.netClasses = ReadNames(value, "netClasses");
    rule.errors = ReadFindings(value, "errors");
    rule.validationErrors = ReadFindings(value, "validationErrors");
    return rule;
}

Json ToJson(const StoredFinding& finding)
{
    return {{"id", finding.id}, {"record", finding.record}};
}

// Declared ahead of the template, whose call for a list of rules would not find it otherwise: the
// lookup by argument type does not search this unnamed namespace.
Json ToJson(const StoredRule& rule);

template <class Item>
Json ToJson(const std::vector<Item>& items)
{
    // Made an array explicitly, so that an empty list is written as [] and not as null.
    Json list = Json::array();
    for (const Item& item : items)
        list.push_back(ToJson(item));
    return list;
}

Json ToJson(const StoredRule& rule)
{
    return {{"record", rule.record},
            {"done", rule.done},
            {"verified", rule.verified},
            {"nets", rule.nets},
            {"netClasses", rule.netClasses},
            {"errors", ToJson(rule.errors)},
            {"validationErrors", ToJson(rule.validationErrors)}};
}

// Writing through it would make a file wherever it points, likely outside the project.
void RefuseDanglingLink(const std::filesystem::path& path)
{
    std::error_code error;
    // is_symlink looks at the link itself, status at what it points to. Only a link without a
    // target passes both tests.
    if (!std::filesystem::is_symlink(path, error) ||
        std::filesystem::status(path, error).type() != std::filesystem::file_type::not_found)
        return;
    const std::filesystem::path target = std::filesystem::read_symlink(path, error);
    throw FileError(path, "", "is a link to " + target.string() + ", which does not exist, so it is not followed");
}

// A file that cannot be read now counts as changed, unless it was absent before as well.
RulesFileText ReadCurrentText(const std::filesystem::path& path)
{
    std::error_code error;
    std::string text = ReadWholeFile(path, error);
    if (error == std::errc::no_such_file_or_directory)
        return std::nullopt;
    // The empty text stands for a file that cannot be read, nullopt for none. The text to be saved
    // is never empty, so the two cannot match.
    return error ? "" : text;
}

// Another run of the same rules may have saved the same text meanwhile, which loses nothing.
bool IsUnchangedOrSame(const std::filesystem::path& path, const RulesFileText& seen, const std::string& text)
{
    const RulesFileText current = ReadCurrentText(path);
    return current == seen || current == text;
}

} // namespace

std::vector<StoredRule> ReadRulesFile(const std::filesystem::path& path, RulesFileText* seen)
{
    // Without this, a dangling link would look like an absent file below and be read as no rules.
    RefuseDanglingLink(path);
    std::error_code error;
    if (std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found)
    {
        if (seen)
            seen->reset();
        return {};
    }

    const std::string text = ReadTextFile(path);
    // Keeps the very text that is parsed below; a second read could already differ from the rules
    // returned.
    if (seen)
        *seen = text;
    const JsonFile file(path, text);
    file.RequireFormat(kFormat);
    std::vector<StoredRule> rules;
    for (const JsonValue& rule : file.GetRoot()["rules"].AsList())
        rules.push_back(ReadRule(rule));
    return rules;
}

void WriteRulesFile(const std::filesystem::path& path, const std::vector<StoredRule>& rules, RulesFileText* seen)
{
    constexpr int kIndent = 2;
    const Json root = {{"format", kFormat}, {"rules", ToJson(rules)}};
    // JSON cannot hold bytes that are not UTF-8; each becomes the replacement character.
    const std::string text = root.dump(kIndent, ' ', false, Json::error_handler_t::replace) + '\n';
    RefuseDanglingLink(path);
    bool changed = false;
    const ReplaceCheck isUnchanged = [&] {
        changed = !IsUnchangedOrSame(path, *seen, text);
        return !changed;
    };
    // The check dereferences `seen`, so it is passed only where there is one. Without it the file
    // is replaced whatever it holds.
    const std::error_code error = ReplaceFile(path, text, seen ? isUnchanged : ReplaceCheck());
    // Tested before the error, so that a refusal by the check gets its own message whatever
    // ReplaceFile returns for it.
    if (changed)
        throw FileError(path, "", "has been changed by another program since it was read, so it is not overwritten");
    if (error)
        throw FileError(path, "", "cannot be written (" + error.message() + ')');
    // The next save compares with this text; otherwise it would take this one for a change by
    // another program.
    if (seen)
        *seen = text;
}
