#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What the module last handed to the host. Each record is the module's own text.

struct StoredFinding
{
    int id = 0;
    std::string record;

    bool operator==(const StoredFinding&) const = default;
};

struct StoredRule
{
    std::string record;
    bool done = false;
    bool verified = false;
    std::vector<std::string> nets;
    std::vector<std::string> netClasses;
    std::vector<StoredFinding> errors;
    std::vector<StoredFinding> validationErrors;

    bool operator==(const StoredRule&) const = default;
};

// What a rules file held when this process last read or wrote it; nothing when there was no file.
using RulesFileText = std::optional<std::string>;

// A file that does not exist holds no rules. Throws FileError for one that is unusable, and for a link to a file that
// does not exist, which a save would make.
std::vector<StoredRule> ReadRulesFile(const std::filesystem::path& path, RulesFileText* seen = nullptr);

// Throws FileError, and then leaves the old file; a link to a file that does not exist is refused too. Given what was
// `seen` of it, a file that holds anything else, nor the new text, has been changed by someone else since, and is left
// too, so as not to lose their rules: it is looked at once more just before the new file takes its place, and two
// processes that save one file in this way take turns. `seen` becomes what is written.
void WriteRulesFile(const std::filesystem::path& path, const std::vector<StoredRule>& rules,
                    RulesFileText* seen = nullptr);
