/*
 * Gives a test a folder of its own below the system's temporary directory and removes it with its
 * content at the end.
 */
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = std::filesystem::temp_directory_path() / "drc-test-XXXXXX";
    // mkdtemp writes the name it has chosen over the six X, so the pattern is the real path from
    // here on.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make " + pattern);
    folder = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // Taking the error as a code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string TemporaryFolder::Write(const std::string& name, const std::string& content) const
{
    // Lets a name such as "elsewhere/a.ini" bring its own subfolder.
    std::filesystem::create_directories((folder / name).parent_path());
    std::ofstream(folder / name, std::ios::binary) << content;
    return Path(name);
}

std::string TemporaryFolder::Read(const std::string& name) const
{
    std::ostringstream content;
    content << std::ifstream(folder / name, std::ios::binary).rdbuf();
    return content.str();
}
