/*
 * Builds a dialog from its template, runs it and moves data between its controls and the caller's
 * variables. Handlers, bound controls and exchanges are registered first; Create then makes the
 * frame and the controls, connects the buttons, fills in the data and calls OnInitDialog. DoModal
 * wraps this in a modal loop that EndDialog ends, and destroys the window after. The `controls`
 * map finds a control by its id, whether the dialog owns it or it was bound from outside.
 */
#include "window/dialogs/Dialog.h"

#include "system/Assert.h"
#include "window/Application.h"
#include "window/NativeWindow.h"
#include "window/controls/Controls.h"
#include "window/dialogs/DialogUnits.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace
{

int DefaultButtonOf(const DialogTemplate& layout)
{
    const auto entry = std::ranges::find(layout.controls, CONTROL_DEFAULT_BUTTON, &ControlTemplate::kind);
    // The first default button in the template wins; without one, the button with IDOK takes the
    // role.
    return entry == layout.controls.end() ? IDOK : entry->id;
}

template <class Button>
Button* ButtonOf(const CWnd* control)
{
    return control ? qobject_cast<Button*>(WidgetOf(*control)) : nullptr;
}

} // namespace

class CDialog::Frame : public QDialog
{
public:
    Frame(CDialog& dialog, QWidget* owner) : QDialog(owner), dialog(dialog) {}

    // Qt calls this for the Escape key and when the window is closed, so both take the same path
    // as the Cancel button.
    void reject() override { dialog.OnCancel(); }

private:
    void resizeEvent(QResizeEvent*) override
    {
        // This size leaves out the window frame, unlike the one that SetMinTrackSize takes.
        if (dialog.sizeHandler)
            dialog.sizeHandler({width(), height()});
    }

    CDialog& dialog;
};

CDialog::CDialog(DialogTemplate layout, CWnd* parent) : layout(std::move(layout)), parent(parent)
{
    // Entered first, so a later OnClicked for the same id replaces these defaults.
    OnClicked(IDOK, [this] { OnOK(); });
    OnClicked(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog()
{
    // The parts of a derived class are already gone here, so the call names this class's version
    // outright.
    CDialog::DestroyWindow();
}

CDialog* CDialog::FindWindow(const std::string& caption)
{
    for (const QWidget* widget : QApplication::topLevelWidgets())
    {
        auto* dialog = dynamic_cast<CDialog*>(WindowOf(widget));
        if (dialog && dialog->IsWindowVisible() && dialog->GetWindowText() == caption)
            return dialog;
    }
    return nullptr;
}

bool CDialog::Create()
{
    if (!CApplication::IsStarted() || IsWindow())
        return false;

    // The order matters: ConnectButtons and UpdateData look controls up by id, so these must
    // exist, and OnInitDialog comes last to find the dialog already filled in.
    AttachWidget(*this, new Frame(*this, parent ? WidgetOf(*parent) : nullptr));
    SetWindowText(layout.caption);
    CreateControls();
    ConnectButtons();
    UpdateData(false);
    OnInitDialog();
    return true;
}

int CDialog::DoModal()
{
    if (!CApplication::IsInteractive() || !Create())
        return IDCANCEL;

    auto* frame = WidgetOf<Frame>(*this);
    // The flags are passed again because setParent without them would turn the dialog into a plain
    // child widget.
    frame->setParent(OwnerWidget(parent), frame->windowFlags());
    // Typing replaces what the first edit field starts with.
    if (auto* edit = frame->findChild<QLineEdit*>({}, Qt::FindDirectChildrenOnly))
        edit->selectAll();
    const int result = frame->exec();
    // The controls are gone once this returns, so what the caller needs must have been saved
    // before, as OnOK does through UpdateData.
    DestroyWindow();
    return result == QDialog::Rejected ? IDCANCEL : result;
}

void CDialog::DestroyWindow()
{
    // Called while the controls still exist, so that OnDestroy can read them.
    if (IsWindow())
        OnDestroy();
    // The map holds bare pointers, some of them into `ownedControls`, so it is emptied first.
    controls.clear();
    ownedControls.clear();
    CWnd::DestroyWindow();
}

bool CDialog::PressButton(int id)
{
    auto* button = ButtonOf<QAbstractButton>(FindControl(id));
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void CDialog::SetMinTrackSize(std::optional<CSize> size)
{
    QWidget* frame = WidgetOf(*this);
    if (!frame)
        return;
    if (!size)
    {
        // No size means that the user can't resize the dialog: it is fixed at its present size.
        frame->setFixedSize(frame->size());
        return;
    }

    // The given size includes the frame, but Qt's minimum doesn't. For 400 by 300 and a frame that
    // adds 16 by 39, the minimum is 384 by 261.
    const QSize border = frame->frameSize() - frame->size();
    // Lifts the upper limit that setFixedSize left behind, without which the dialog could not
    // grow.
    frame->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    frame->setMinimumSize(QSize(size->cx, size->cy) - border);
}

void CDialog::SetSizeHandler(std::function<void(CSize)> handler)
{
    sizeHandler = std::move(handler);
}

void CDialog::OnOK()
{
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int result)
{
    if (IsWindow())
        WidgetOf<Frame>(*this)->done(result);
}

void CDialog::OnClicked(int id, std::function<void()> handler)
{
    clickHandlers[id] = std::move(handler);
}

void CDialog::DDX_Control(int id, CWnd& control)
{
    // The dialog doesn't own the control, which must outlive its use here. Binding has to come
    // before Create, when the template's entries are matched to controls.
    boundControls[id] = &control;
}

void CDialog::DDX_Text(int id, std::string& text)
{
    // Keeps a reference to the caller's variable, which must still exist at each UpdateData.
    exchanges.emplace_back([this, id, &text](bool save) {
        if (save)
            text = GetDlgItem(id)->GetWindowText();
        else
            GetDlgItem(id)->SetWindowText(text);
    });
}

void CDialog::DDX_Check(int id, bool& checked)
{
    exchanges.emplace_back([this, id, &checked](bool save) {
        if (save)
            checked = GetDlgItem<CButton>(id)->GetCheck();
        else
            GetDlgItem<CButton>(id)->SetCheck(checked);
    });
}

void CDialog::DDX_Radio(int firstId, int& index)
{
    exchanges.emplace_back([this, firstId, &index](bool save) {
        // The group runs over consecutive ids until one is no radio button. With firstId 100 and
        // buttons 100 to 102, a check on 101 saves index 1. If none is checked, the index keeps
        // its value.
        for (int id = firstId; auto* button = ButtonOf<QRadioButton>(FindControl(id)); ++id)
        {
            if (save && button->isChecked())
                index = id - firstId;
            else if (!save && index == id - firstId)
                button->setChecked(true);
        }
    });
}

void CDialog::UpdateData(bool save)
{
    if (!IsWindow())
        return;
    for (const auto& exchange : exchanges)
        exchange(save);
}

CWnd* CDialog::FindControl(int id) const
{
    const auto found = controls.find(id);
    return found == controls.end() ? nullptr : found->second;
}

void CDialog::CreateControls()
{
    const DialogUnits units(layout);
    const CSize size = units.ToPixels(layout.size);
    WidgetOf(*this)->setFixedSize(size.cx, size.cy);

    for (const ControlTemplate& entry : layout.controls)
    {
        CWnd* control = ControlFor(entry);
        SSM_ASSERT(control, "A dialog template names a window class that is not registered");
        if (!control)
            continue;
        control->CreateControl(*this, entry);
        control->MoveWindow(units.PlaceOf(entry));
        // Entries with IDC_STATIC share that id, so they are left out and can't be looked up.
        if (entry.id != IDC_STATIC)
            controls[entry.id] = control;
    }
}

CWnd* CDialog::ControlFor(const ControlTemplate& entry)
{
    if (const auto bound = boundControls.find(entry.id); bound != boundControls.end())
        return bound->second;
    // The list keeps the new control alive until DestroyWindow; a null from MakeControl is stored
    // too and returned for the caller to skip.
    return ownedControls.emplace_back(MakeControl(entry)).get();
}

void CDialog::ConnectButtons()
{
    for (const auto& [id, handler] : clickHandlers)
    {
        // The connection takes a copy of the handler, so an OnClicked after Create has no effect
        // until the window is made again.
        if (auto* button = ButtonOf<QAbstractButton>(FindControl(id)))
            QObject::connect(button, &QAbstractButton::clicked, button, handler);
    }
    if (auto* button = ButtonOf<QPushButton>(FindControl(DefaultButtonOf(layout))))
        button->setDefault(true);
}
