/*
 * Drives Qt widgets with synthetic mouse and key events, finding them through CWnd and CDialog
 * objects. Mouse and key input passes through Activate, which settles pending events and yields
 * the top-level window, so Qt itself picks the receiving widget. Enter and Choose are built from
 * those clicks and key presses. An Expected has to exist before the click that opens its modal
 * window, because its timer fires in the event loop nested inside that click.
 */
#include "user/User.h"

#include "window/NativeWindow.h"
#include "window/controls/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

namespace user
{

namespace
{

// A check box or a radio button answers only on its mark and its caption.
constexpr int kClickInset = 8;

QWindow* Activate(QWidget& widget)
{
    // Pending events may still show, hide or activate windows, so they are handled before the
    // window state is read.
    Wait();
    QWidget* top = widget.window();
    const QWidget* modal = QApplication::activeModalWidget();
    if (top->isVisible() && (!modal || modal == top) && !QApplication::activePopupWidget() && !top->isActiveWindow())
    {
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    }
    return top->windowHandle();
}

// Events are sent to the window, so a point (8, 10) in a widget that sits at (20, 30) becomes (28,
// 40).
QPoint InWindow(const QWidget& widget, QPoint point)
{
    return widget.mapTo(widget.window(), point);
}

QMessageBox::StandardButton ButtonFor(int answer)
{
    switch (answer)
    {
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::Ok;
    }
}

} // namespace

void Wait()
{
    QCoreApplication::processEvents();
    // processEvents() leaves deferred deletions queued when no event loop runs, so closed widgets
    // would linger without this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Click(QWidget& widget, QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    QTest::mouseClick(Activate(widget), button, keys, InWindow(widget, point));
}

void DoubleClick(QWidget& widget, QPoint point)
{
    QTest::mouseDClick(Activate(widget), Qt::LeftButton, {}, InWindow(widget, point));
}

void MoveMouse(QWidget& widget, QPoint point)
{
    QTest::mouseMove(Activate(widget), InWindow(widget, point));
}

void Click(const CDialog& dialog, int id)
{
    const CWnd* control = dialog.GetDlgItem(id);
    ASSERT_NE(control, nullptr) << "No control " << id;
    QWidget& widget = *WidgetOf(*control);
    Click(widget, {kClickInset, widget.height() / 2});
}

void Press(const CWnd& window, Qt::Key key, Qt::KeyboardModifiers keys)
{
    QTest::keyClick(Activate(*WidgetOf(window)), key, keys);
    Wait();
}

void Type(const CWnd& window, const std::string& text)
{
    for (const char character : text)
        QTest::keyClick(Activate(*WidgetOf(window)), character);
}

void Enter(const CDialog& dialog, int id, const std::string& text)
{
    // Delete empties the field before typing, so an empty text leaves it empty rather than with
    // its old contents selected.
    Click(dialog, id);
    Press(dialog, Qt::Key_A, Qt::ControlModifier);
    Press(dialog, Qt::Key_Delete);
    Type(dialog, text);
}

void Choose(const CDialog& dialog, int id, const std::string& entry)
{
    auto* box = dialog.GetDlgItem<CComboBox>(id);
    ASSERT_NE(box, nullptr) << "No combo box " << id;
    const int index = box->FindStringExact(entry);
    ASSERT_NE(index, CB_ERR) << "No entry " << entry;

    // From entry 4 to entry 1 this is -3, sent as three Up keys. An entry already chosen gets no
    // key at all.
    const int steps = index - box->GetCurSel();
    for (int step = 0; step < std::abs(steps); ++step)
    {
        box->SetFocus();
        Press(dialog, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    }
}

void Resize(const CDialog& dialog, int moreWidth, int moreHeight)
{
    QWidget& frame = *WidgetOf(dialog);
    frame.resize(frame.size() + QSize(moreWidth, moreHeight));
    Wait();
}

void SaveScreenshot(const CWnd& window, const std::string& name)
{
    SaveScreenshot(*WidgetOf(window), name);
}

void SaveScreenshot(QWidget& widget, const std::string& name)
{
    const QString folder = qEnvironmentVariable("DRC_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    Wait();
    EXPECT_TRUE(widget.grab().save(folder + "/" + QString::fromStdString(name) + ".png"));
}

// The timer polls on each pass of the event loop until a matching modal window other than the one
// open now appears. The callback holds `this`, so the object must stay where it was built; the
// factories below return it in place.
Expected::Expected(std::string description, std::function<bool(QWidget&)> matches, std::function<void(QWidget&)> action)
    : description(std::move(description))
{
    const QPointer<QWidget> alreadyOpen = QApplication::activeModalWidget();
    timer.callOnTimeout([this, alreadyOpen, matches = std::move(matches), action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == alreadyOpen || !matches(*modal))
            return;
        // Stopped before the action, whose own event processing would otherwise fire the timer
        // again and repeat it.
        timer.stop();
        came = true;
        action(*modal);
    });
    timer.start(0);
}

Expected::~Expected()
{
    EXPECT_TRUE(came) << "Never opened: " << description;
}

Expected WhenDialogOpens(std::function<void(CDialog&)> action)
{
    const auto dialogOf = [](QWidget& widget) { return dynamic_cast<CDialog*>(WindowOf(&widget)); };
    return {"a dialog", dialogOf, [=](QWidget& widget) {
                action(*dialogOf(widget));
                if (!widget.isVisible())
                    return;
                ADD_FAILURE() << "Still open: " << qPrintable(widget.windowTitle());
                // Ends the modal loop, so the click that opened the dialog can return.
                static_cast<QDialog&>(widget).reject();
            }};
}

Expected AnswerMessageBox(const std::string& caption, const std::string& text, int answer)
{
    // Accepts a message box whatever its text, so a wrong text shows up as a mismatch and not as a
    // box that never opened.
    const auto boxOf = [](QWidget& widget) { return qobject_cast<QMessageBox*>(&widget); };
    return {text, boxOf, [=](QWidget& widget) {
                QMessageBox& box = *boxOf(widget);
                EXPECT_EQ(box.windowTitle().toStdString(), caption);
                EXPECT_EQ(box.text().toStdString(), text);
                if (QAbstractButton* button = box.button(ButtonFor(answer)))
                    Click(*button, button->rect().center());
                EXPECT_FALSE(box.isVisible()) << "No button for the answer " << answer;
                box.close();
            }};
}

} // namespace user
