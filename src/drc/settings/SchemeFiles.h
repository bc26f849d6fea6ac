#pragma once

#include "system/Files.h"
#include "system/Profile.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <system_error>

// The scheme files of the preferences folder as the module reads them: each once, for as long as it stays the same
// file. One that cannot be read holds no values, and the user is told so, naming it.
class CSchemeFiles
{
public:
    using Warning = std::function<void(const std::string& text)>;

    explicit CSchemeFiles(Warning warn) : warn(std::move(warn)) {}

    // Empty for a file that cannot be read, and for a path, or an empty one, at which there is nothing at all.
    const ProfileText& Read(const std::string& path);
    // For a file of the folder whose name makes no scheme.
    void PassOver(const std::string& fileName);
    // From now on the user is told again of each file.
    void ForgetWarnings() { told.clear(); }

private:
    struct Scheme
    {
        FileVersion version;
        ProfileText profile;
        std::error_code error;
    };

    void TellOfUnreadable(const std::string& path, const std::error_code& error);
    void TellOnce(const std::string& about, const std::string& text);

    Warning warn;
    std::map<std::string, Scheme> schemes;
    std::set<std::string> told;
};
