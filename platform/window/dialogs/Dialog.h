#pragma once

#include "window/Wnd.h"
#include "window/dialogs/DialogTemplate.h"

#include <functional>
#include <map>
#include <optional>

// A window made from a template. A subclass binds its handlers and members to the controls in its constructor;
// the controls exist from OnInitDialog until the window is destroyed.
class CDialog : public CWnd
{
public:
    explicit CDialog(DialogTemplate layout, CWnd* parent = nullptr);
    ~CDialog() override;

    // The visible dialog with this title, or null.
    static CDialog* FindWindow(const std::string& caption);

    // Makes the window of a modeless dialog, still hidden. False when no application has been started.
    bool Create();
    // Shows the dialog, waits for EndDialog and destroys the window. IDCANCEL at once where there is no user.
    int DoModal();
    void DestroyWindow() override;

    // Null when the dialog has no such control, or one of another class.
    template <class Control = CWnd>
    Control* GetDlgItem(int id) const
    {
        return dynamic_cast<Control*>(FindControl(id));
    }

    // As a user's click would. False when there is no such button, or it is hidden or disabled.
    bool PressButton(int id);

    // With a minimum outer size the user can resize the dialog; without one its size is fixed.
    void SetMinTrackSize(std::optional<CSize> size);
    // Hears of every new client size.
    void SetSizeHandler(std::function<void(CSize)> handler);

protected:
    virtual void OnInitDialog() {}
    // Reads the bound values and ends the dialog.
    virtual void OnOK();
    // Also answers Escape and the close box.
    virtual void OnCancel();
    // The window and its controls still exist. Not called for a dialog that is deleted with its window standing.
    virtual void OnDestroy() {}

    // Hides the window; DoModal then returns the result.
    void EndDialog(int result);

    // For a push button, a check box or a radio button.
    void OnClicked(int id, std::function<void()> handler);

    // The member makes the control and stands for it, in place of the object that the template's entry would make.
    void DDX_Control(int id, CWnd& control);
    void DDX_Text(int id, std::string& text);
    void DDX_Check(int id, bool& checked);
    // The index counts the radio buttons, whose ids follow one another, from the first.
    void DDX_Radio(int firstId, int& index);

    // True reads the bound values from their controls; false shows them, as happens before OnInitDialog too.
    void UpdateData(bool save);

private:
    class Frame;

    CWnd* FindControl(int id) const;
    void CreateControls();
    CWnd* ControlFor(const ControlTemplate& entry);
    void ConnectButtons();

    DialogTemplate layout;
    CWnd* parent;
    std::map<int, CWnd*> boundControls;
    std::map<int, CWnd*> controls;
    std::vector<std::unique_ptr<CWnd>> ownedControls;
    std::map<int, std::function<void()>> clickHandlers;
    std::vector<std::function<void(bool save)>> exchanges;
    std::function<void(CSize)> sizeHandler;
};
