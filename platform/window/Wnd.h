#pragma once

#include "window/drawing/Rect.h"

#include <memory>
#include <string>

struct ControlTemplate;
struct NativeWindow;

// Stands for a window or a control, and destroys it when it goes. While it has no window, it answers with nothing
// and changes nothing.
class CWnd
{
public:
    CWnd();
    virtual ~CWnd();

    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    bool IsWindow() const;
    virtual void DestroyWindow();

    void ShowWindow(bool shown = true);
    bool IsWindowVisible() const;
    void EnableWindow(bool enabled);
    bool IsWindowEnabled() const;
    void SetFocus();
    // Paints the window again at once.
    void RedrawWindow();

    // The title of a dialog, the caption of a button or label, the contents of an edit field.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;

    CRect GetClientRect() const;
    // With its frame: a control's place in its dialog, a dialog's place on the screen.
    CRect GetWindowRect() const;
    // Gives a control a new place in its dialog.
    void MoveWindow(const CRect& place);

protected:
    // Makes the window of a control inside its dialog, which then gives it its place. Each kind of control has its own.
    virtual void CreateControl(CWnd& dialog, const ControlTemplate& entry);

private:
    friend class CDialog;
    friend struct NativeWindow;

    std::unique_ptr<NativeWindow> native;
};
