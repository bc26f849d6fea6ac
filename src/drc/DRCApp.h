#pragma once

#include "window/WinApp.h"

// Only hands both calls on.
class CDRCAppBase : public CWinApp
{
public:
    bool InitInstance() override;
    int ExitInstance() override;
};

// The module's application object: it readies the grid kit and names the module's key in the registry, under which
// the text editor is found.
class CDRCApp final : public CDRCAppBase
{
public:
    bool InitInstance() override;
    int ExitInstance() override;
};
