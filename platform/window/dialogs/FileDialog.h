#pragma once

#include <optional>
#include <string>

// Asks the user for a file to open, which need not exist.
struct CFileDialog
{
    std::string title;
    // Added to a name that has no extension and names no file.
    std::string defaultExtension;
    // Where the dialog starts.
    std::string fileName;
    // Pairs of a description and a pattern, as in "Text (*.txt)|*.txt||".
    std::string filter;

    // The full path; nothing when the user cancels, or there is no user.
    std::optional<std::string> DoModal() const;
};
