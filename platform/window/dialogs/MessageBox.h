#pragma once

#include "window/dialogs/DialogTemplate.h"

#include <string>

// One set of buttons, joined by | with at most one icon.
enum eMessageBoxStyle
{
    MB_OK = 0,
    MB_OKCANCEL = 1,
    MB_YESNO = 4,
    MB_ICONHAND = 0x10,
    MB_ICONERROR = MB_ICONHAND,
    MB_ICONQUESTION = 0x20,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40
};

// Waits for the user's answer: IDOK, IDCANCEL, IDYES or IDNO. Where there is no user, the text goes to standard error
// and a question is declined.
int MessageBox(CWnd* owner, const std::string& text, const std::string& caption, int style = MB_OK);
