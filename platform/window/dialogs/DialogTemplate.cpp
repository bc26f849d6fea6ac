/*
 * Turns a template entry into a control object. The standard kinds map straight to their classes,
 * while a custom entry goes through a table of factories under the name in its text.
 * RegisterWindowClass has to fill in that name before MakeControl meets it, or the result is null.
 */
#include "window/dialogs/DialogTemplate.h"

#include "window/controls/Controls.h"
#include "window/controls/TreeCtrl.h"

#include <map>

namespace
{

std::map<std::string, ControlFactory>& WindowClasses()
{
    // Built on first use, so a registration made during another file's static initialisation still
    // finds the table ready.
    static std::map<std::string, ControlFactory> classes;
    return classes;
}

} // namespace

void RegisterWindowClass(const std::string& className, ControlFactory factory)
{
    WindowClasses()[className] = factory;
}

std::unique_ptr<CWnd> MakeControl(const ControlTemplate& entry)
{
    switch (entry.kind)
    {
    case CONTROL_LABEL:
    case CONTROL_CENTRED_LABEL:
    case CONTROL_GROUP_BOX:
    case CONTROL_PICTURE:
        return std::make_unique<CStatic>();
    case CONTROL_EDIT:
        return std::make_unique<CEdit>();
    case CONTROL_BUTTON:
    case CONTROL_DEFAULT_BUTTON:
    case CONTROL_CHECK_BOX:
    case CONTROL_RADIO_BUTTON:
        return std::make_unique<CButton>();
    case CONTROL_COMBO_BOX:
    case CONTROL_SORTED_COMBO_BOX:
        return std::make_unique<CComboBox>();
    case CONTROL_TREE:
        return std::make_unique<CTreeCtrl>();
    case CONTROL_PROGRESS_BAR:
        return std::make_unique<CProgressCtrl>();
    case CONTROL_CUSTOM:
        break;
    }
    const auto registered = WindowClasses().find(entry.text);
    return registered == WindowClasses().end() ? nullptr : registered->second();
}
