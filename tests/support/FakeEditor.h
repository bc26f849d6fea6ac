#pragma once

#include "support/TemporaryFolder.h"

#include <string>

// A program that only notes down how it was started.
class FakeEditor
{
public:
    explicit FakeEditor(const std::string& name = "editor");

    std::string Folder() const { return folder.Path(); }
    std::string Path() const { return path; }

    // Waits until the program has run, and gives its arguments, one a line.
    std::string AwaitArguments() const;

private:
    TemporaryFolder folder;
    std::string path;
};
