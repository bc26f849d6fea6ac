#pragma once

#include "app/program/CommandLine.h"
#include "host/Manager.h"

class CDialog;

// The DRC module, loaded from beside the program, and bound to a host and a view for as long as this object lives.
class Module
{
public:
    // Throws DynamicLibraryError.
    Module(const CommandLine& commandLine, iDRCHost& host, iDRCHostView& view);
    ~Module();

    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // The DRC Manager window, opened unless it is open. Null when the user cancels the loading of the board.
    CDialog* OpenManagerWindow();

private:
    const CommandLine& commandLine;
    iDRCHost& host;
    iDRCManager& manager;
};
