#include "window/Application.h"

#include "window/NativeWindow.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <optional>

namespace
{

std::optional<eApplicationMode> startedMode;

// The toolkit remarks on what it misses where there is no desktop, which is no news to a user.
void ReportToolkitMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    const bool idle = message.startsWith("This plugin does not support") || message.contains("XDG_RUNTIME_DIR");
    if (type == QtFatalMsg || (!idle && startedMode != APP_BATCH))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void DestroyRemainingWindows()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    const QList<QPointer<QWidget>> remaining(widgets.begin(), widgets.end());
    for (const QPointer<QWidget>& widget : remaining)
    {
        if (CWnd* window = WindowOf(widget))
            window->DestroyWindow();
    }
}

} // namespace

// The toolkit keeps pointers to its arguments.
struct CApplication::Toolkit
{
    explicit Toolkit(eApplicationMode mode) : count(mode == APP_BATCH ? 3 : 1) { arguments[count] = nullptr; }

    std::string name = "drc";
    std::string platformOption = "-platform";
    std::string offscreen = "offscreen";
    char* arguments[4] = {name.data(), platformOption.data(), offscreen.data()};
    int count;
    std::optional<QApplication> application;
};

CApplication::CApplication(eApplicationMode mode) : toolkit(std::make_unique<Toolkit>(mode))
{
    startedMode = mode;
    qInstallMessageHandler(ReportToolkitMessage);
    // A desktop's theme may want its display even for windows that are on no screen.
    QApplication::setDesktopSettingsAware(mode == APP_INTERACTIVE);
    toolkit->application.emplace(toolkit->count, toolkit->arguments);
    // The toolkit adopts the user's locale, but numbers in files have a decimal point.
    std::setlocale(LC_NUMERIC, "C");
}

CApplication::~CApplication()
{
    DestroyRemainingWindows();
    toolkit.reset();
    startedMode.reset();
}

bool CApplication::HasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

bool CApplication::IsStarted()
{
    return startedMode.has_value();
}

bool CApplication::IsInteractive()
{
    return startedMode == APP_INTERACTIVE;
}

void CApplication::Run()
{
    if (IsInteractive())
        QApplication::exec();
}
