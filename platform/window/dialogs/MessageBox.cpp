/*
 * Translates style bits into the toolkit's buttons and icon, and the pressed button back into an
 * answer. The low four bits of the style pick the buttons, the next four the icon. The choice of
 * buttons is made before the check for a user, because its declining answer is also the result
 * when nobody can be asked.
 */
#include "window/dialogs/MessageBox.h"

#include "window/Application.h"
#include "window/NativeWindow.h"

#include <QMessageBox>

#include <cstdio>

namespace
{

constexpr int kButtonsMask = 0x0F;
constexpr int kIconMask = 0xF0;

// The accepting button is also the default one, and the declining button is the one that Escape
// presses.
struct Choice
{
    QMessageBox::StandardButton accept;
    QMessageBox::StandardButton decline;
    int acceptAnswer;
    int declineAnswer;
};

Choice ChoiceOf(int style)
{
    switch (style & kButtonsMask)
    {
    case MB_OKCANCEL:
        return {QMessageBox::Ok, QMessageBox::Cancel, IDOK, IDCANCEL};
    case MB_YESNO:
        return {QMessageBox::Yes, QMessageBox::No, IDYES, IDNO};
    default:
        // Both sides name the same button, so the box shows a single OK and answers IDOK however
        // it is closed.
        return {QMessageBox::Ok, QMessageBox::Ok, IDOK, IDOK};
    }
}

QMessageBox::Icon IconOf(int style)
{
    // The icon is a number within its field, not a set of flags: 0x30 is the exclamation mark, not
    // hand and question together.
    switch (style & kIconMask)
    {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, int style)
{
    const Choice choice = ChoiceOf(style);
    if (!CApplication::IsInteractive())
    {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return choice.declineAnswer;
    }

    QMessageBox box(IconOf(style), QString::fromStdString(caption), QString::fromStdString(text),
                    choice.accept | choice.decline, OwnerWidget(owner));
    // Texts quote names from the board, which must not be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(choice.accept);
    box.setEscapeButton(choice.decline);
    return box.exec() == choice.accept ? choice.acceptAnswer : choice.declineAnswer;
}
