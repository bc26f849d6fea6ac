#pragma once

#include <stdexcept>
#include <string>

// Names are quoted from files, and may hold line ends or a terminal's control codes. These become question marks.
std::string OneLine(std::string text);

// A file that cannot be used. Its message is one line: "file: place: problem".
class FileError : public std::runtime_error
{
public:
    // The place may be empty.
    FileError(const std::string& file, const std::string& place, const std::string& problem);
};
