#pragma once

#include <filesystem>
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

// A file that does not exist holds no rules. Throws FileError for one that is unusable.
std::vector<StoredRule> ReadRulesFile(const std::filesystem::path& path);

// Throws FileError, and then leaves the old file.
void WriteRulesFile(const std::filesystem::path& path, const std::vector<StoredRule>& rules);
