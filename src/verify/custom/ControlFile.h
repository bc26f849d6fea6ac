#pragma once

#include <istream>
#include <stdexcept>
#include <string>

// What a custom rule asks to be run.
struct ControlFile
{
    std::string library;
    // The folder in which the engine works.
    std::string project;
    std::string design;
    std::string drc;
    std::string models;
    std::string result;
};

// Says why a control file cannot be followed.
class ControlFileError : public std::runtime_error
{
public:
    using runtime_error::runtime_error;
};

// Reads six entries "key = value" in their fixed order. Throws ControlFileError.
ControlFile ReadControlFile(std::istream& text);
