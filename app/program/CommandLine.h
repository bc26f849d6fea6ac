#pragma once

#include <stdexcept>
#include <string>
#include <vector>

enum eHostMode
{
    HOSTMODE_INTERACTIVE,
    HOSTMODE_RUN,
    HOSTMODE_VALIDATE
};

struct CommandLine
{
    std::string boardFile;
    std::string rulesFile;
    std::string preferencesFolder;
    eHostMode mode = HOSTMODE_INTERACTIVE;
};

// Names the problem and shows the usage, in one line.
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const std::string& problem);
};

// What is not given gets its default. Throws UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
