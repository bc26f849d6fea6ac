/*
 * Shows the progress of a long operation on the very thread that runs it. Title, message and
 * percentage are stored first and then offered to Refresh, which now and then copies them to the
 * controls and lets the toolkit handle waiting events. A click on Cancel is handled during such a
 * pass and only sets a flag, which the operation learns of through IsCancelled. The factory makes
 * and deletes the windows.
 */
#include "host/Progress.h"
#include "window/Application.h"
#include "window/NativeWindow.h"
#include "window/controls/Controls.h"
#include "window/dialogs/Dialog.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>

namespace
{

using Clock = std::chrono::steady_clock;

// Progress is reported far more often than anyone can read it.
constexpr std::chrono::milliseconds kRefreshInterval{40};

enum eProgressControl
{
    IDC_TITLE = 100,
    IDC_MESSAGE,
    IDC_BAR
};

DialogTemplate ProgressTemplate()
{
    return {"",
            {240, 72},
            {{IDC_TITLE, CONTROL_LABEL, "", {7, 7, 226, 10}},
             {IDC_MESSAGE, CONTROL_LABEL, "", {7, 19, 226, 10}},
             {IDC_BAR, CONTROL_PROGRESS_BAR, "", {7, 32, 226, 12}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {183, 51, 50, 14}}}};
}

// The long operation blocks the thread, so the user is served from within its reports. The window appears with the
// first of them, and from then on no other takes input.
class CProgressWindow final : public CDialog, public iDRCProgressWindow, public iDRCProgress
{
public:
    CProgressWindow() : CDialog(ProgressTemplate()) {}

    bool Create() override
    {
        // The frame's widget, which the lines below configure, exists only once this has
        // succeeded.
        if (!CDialog::Create())
            return false;
        QWidget* frame = WidgetOf(*this);
        // Setting a parent without flags would reset them and turn the frame into a child widget,
        // so its present flags are passed along.
        frame->setParent(OwnerWidget(nullptr), frame->windowFlags());
        frame->setWindowModality(Qt::ApplicationModal);
        // Otherwise closing this window could count as closing the last one and end the
        // application.
        frame->setAttribute(Qt::WA_QuitOnClose, false);
        return true;
    }

    void SetOptions(bool stayOnTop, bool showAtOnce) override
    {
        // Changing a flag hides a window that is showing; the next Refresh that gets through shows
        // it again.
        if (IsWindow())
            WidgetOf(*this)->setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
        if (showAtOnce)
            Refresh();
    }

    void SetCaption(const std::string& caption) override { SetWindowText(caption); }
    iDRCProgress& GetProgress() override { return *this; }
    void Destroy() override { DestroyWindow(); }

    void SetTitle(const std::string& text) override
    {
        title = text;
        Refresh();
    }

    void SetMessage(const std::string& text) override
    {
        message = text;
        Refresh();
    }

    void SetPercent(int newPercent) override
    {
        percent = std::clamp(newPercent, 0, 100);
        Refresh();
    }

    // This window knows no messages of a host's own.
    int Relay(int, int, int) override { return 0; }

    bool IsCancelled() override
    {
        // Lets an operation that only polls still serve its user, and lets a click handled in this
        // very call count in the answer.
        Refresh();
        return cancelled;
    }

private:
    // The window stays until the operation has noticed.
    void OnCancel() override
    {
        // The flag is not reset afterwards, so one window object serves one operation.
        cancelled = true;
        GetDlgItem(IDCANCEL)->EnableWindow(false);
    }

    // A call that comes too early leaves its value in the members, and the next one to get through
    // shows the latest. After a pass ends at 0 ms, reports at 10 and 30 ms draw nothing, and one
    // at 45 ms does.
    void Refresh()
    {
        if (!CApplication::IsInteractive() || Clock::now() < nextRefresh || !IsWindow())
            return;
        ShowLine(IDC_TITLE, title);
        ShowLine(IDC_MESSAGE, message);
        GetDlgItem<CProgressCtrl>(IDC_BAR)->SetPos(percent);
        ShowWindow();
        // OnCancel can run inside this call.
        QCoreApplication::processEvents();
        // The clock is read again, so that slow event handling does not use up the pause.
        nextRefresh = Clock::now() + kRefreshInterval;
    }

    void ShowLine(int id, const std::string& text)
    {
        CWnd& label = *GetDlgItem(id);
        const QFontMetrics font = WidgetOf(label)->fontMetrics();
        const int width = label.GetClientRect().Width();
        // A text too wide for its label loses its middle, so both ends of a long path stay
        // readable.
        label.SetWindowText(font.elidedText(QString::fromStdString(text), Qt::ElideMiddle, width).toStdString());
    }

    std::string title;
    std::string message;
    int percent = 0;
    bool cancelled = false;
    Clock::time_point nextRefresh;
};

class CProgressWindowFactory final : public iDRCProgressWindowFactory
{
public:
    iDRCProgressWindow* CreateProgressWindow() override { return new CProgressWindow; }
    // The cast is unchecked: only a window from CreateProgressWindow may be passed in.
    void Release(iDRCProgressWindow* window) override { delete static_cast<CProgressWindow*>(window); }
};

} // namespace

iDRCProgressWindowFactory* GetProgressWindowFactory()
{
    static CProgressWindowFactory factory;
    return CApplication::IsStarted() ? &factory : nullptr;
}
