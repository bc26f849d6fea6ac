#pragma once

#include <string>

// Makes a folder the current directory for as long as it lives.
class CurrentDirectoryScope
{
public:
    // Throws std::system_error, with nothing changed, when the folder cannot be entered.
    explicit CurrentDirectoryScope(const std::string& folder);
    ~CurrentDirectoryScope();

    CurrentDirectoryScope(const CurrentDirectoryScope&) = delete;
    CurrentDirectoryScope& operator=(const CurrentDirectoryScope&) = delete;

private:
    // A descriptor rather than a path, which may be renamed meanwhile.
    int previous;
};
