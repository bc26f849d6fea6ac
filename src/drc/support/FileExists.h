#pragma once

#include "system/Files.h"

#include <string>

// False for a folder.
inline bool FileExists(const std::string& path)
{
    const std::optional<FileAttributes> attributes = GetFileAttributes(path);
    return attributes && !attributes->isDirectory;
}
