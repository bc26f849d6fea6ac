#pragma once

#include <functional>
#include <memory>

class CDRCManager;
class CWnd;

// All that the manager knows of the DRC Manager window. Deleting the object destroys the window.
class iDRCManagerWindow
{
public:
    virtual ~iDRCManagerWindow() = default;

    // Creates the window without a parent, and shows it.
    virtual void ShowModeless() = 0;
    // The owner of the manager's message boxes.
    virtual CWnd* GetWnd() = 0;
};

using ManagerWindowFactory = std::function<std::unique_ptr<iDRCManagerWindow>(CDRCManager& manager)>;
