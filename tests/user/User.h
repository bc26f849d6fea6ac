#pragma once

#include "window/dialogs/Dialog.h"
#include "window/dialogs/MessageBox.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

// What a user does, sent as the window system would send it: a control that is hidden, disabled or behind a modal
// window does not react. Each test needs its own CApplication(APP_INTERACTIVE).
namespace user
{

// Lets the windows lay out and paint what is pending.
void Wait();

// The point is in the widget's own coordinates.
void Click(QWidget& widget, QPoint point, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {});
void DoubleClick(QWidget& widget, QPoint point);
void MoveMouse(QWidget& widget, QPoint point);

// On a control of any kind.
void Click(const CDialog& dialog, int id);

// Keys go to the control that has the focus in the window's dialog.
void Press(const CWnd& window, Qt::Key key, Qt::KeyboardModifiers keys = {});
void Type(const CWnd& window, const std::string& text);
// Clicks into an edit field and types over its contents.
void Enter(const CDialog& dialog, int id, const std::string& text);
// With the arrow keys, so the entries on the way are chosen too.
void Choose(const CDialog& dialog, int id, const std::string& entry);

void Resize(const CDialog& dialog, int moreWidth, int moreHeight);

// Saves NAME.png in the folder that the environment variable DRC_SCREENSHOTS names, if it names one.
void SaveScreenshot(const CWnd& window, const std::string& name);
void SaveScreenshot(QWidget& widget, const std::string& name);

// Acts once on the next window of its sort that opens modally, since the click that opens one does not return until
// it is closed. Fails the test when none came. Make one inside an action for a window that opens over that one.
class [[nodiscard]] Expected
{
public:
    Expected(std::string description, std::function<bool(QWidget&)> matches, std::function<void(QWidget&)> action);
    ~Expected();

private:
    std::string description;
    bool came = false;
    QTimer timer;
};

// The action is to close the dialog; one that it leaves open fails the test and is cancelled.
Expected WhenDialogOpens(std::function<void(CDialog&)> action);

// Presses the button for IDOK, IDCANCEL, IDYES or IDNO, having checked the caption and the text.
Expected AnswerMessageBox(const std::string& caption, const std::string& text, int answer = IDOK);

} // namespace user
