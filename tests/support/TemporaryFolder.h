#pragma once

#include <filesystem>
#include <string>

// A new, empty folder that goes away with all that is in it.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string Path() const { return folder; }
    std::string Path(const std::string& name) const { return folder / name; }

    // Returns the file's path.
    std::string Write(const std::string& name, const std::string& content) const;
    // Empty when there is no such file.
    std::string Read(const std::string& name) const;

private:
    std::filesystem::path folder;
};
