#pragma once

#include "window/Wnd.h"
#include "window/drawing/Image.h"

#include <memory>
#include <string>
#include <vector>

// The ids of the standard buttons, which are also the answers of dialogs and message boxes.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The id of a control that is never asked for.
constexpr int IDC_STATIC = -1;

enum eControlKind
{
    CONTROL_LABEL,
    CONTROL_CENTRED_LABEL,
    CONTROL_GROUP_BOX,
    CONTROL_PICTURE,
    CONTROL_EDIT,
    CONTROL_BUTTON,
    // Enter presses the first of these, or the OK button in a dialog that has none.
    CONTROL_DEFAULT_BUTTON,
    CONTROL_CHECK_BOX,
    // The radio buttons of a dialog are one group.
    CONTROL_RADIO_BUTTON,
    CONTROL_COMBO_BOX,
    CONTROL_SORTED_COMBO_BOX,
    CONTROL_TREE,
    CONTROL_PROGRESS_BAR,
    // Made by the window class that the entry's text names.
    CONTROL_CUSTOM
};

// In dialog units: a quarter of the font's mean character width across, an eighth of its height down.
// A dialog stretches its units where a caption would not fit otherwise.
struct DialogPlace
{
    int x = 0;
    int y = 0;
    int width = 0;
    // A combo box takes the height that it needs; this is then the room for its list.
    int height = 0;
};

struct ControlTemplate
{
    int id = IDC_STATIC;
    eControlKind kind = CONTROL_LABEL;
    std::string text;
    DialogPlace place;
    // For a picture.
    CImage image;
};

struct DialogTemplate
{
    std::string caption;
    // In dialog units.
    CSize size;
    // In the order in which the Tab key visits them.
    std::vector<ControlTemplate> controls;
};

using ControlFactory = std::unique_ptr<CWnd> (*)();

// Lets templates name a kind of custom control. Registering a name again does no harm.
void RegisterWindowClass(const std::string& className, ControlFactory factory);

template <class Control>
void RegisterWindowClass(const std::string& className)
{
    RegisterWindowClass(className, []() -> std::unique_ptr<CWnd> { return std::make_unique<Control>(); });
}

// The object for an entry, still without its window; null for a window class that is not registered.
std::unique_ptr<CWnd> MakeControl(const ControlTemplate& entry);
