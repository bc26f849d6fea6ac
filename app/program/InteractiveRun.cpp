#include "app/program/InteractiveRun.h"

#include "app/files/BoardFile.h"
#include "app/program/Module.h"
#include "app/view/BoardWindow.h"
#include "window/Application.h"
#include "window/NativeWindow.h"
#include "window/dialogs/Dialog.h"
#include "window/dialogs/MessageBox.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{

constexpr QSize kBoardWindowSize{1100, 760};
// The size of a window's frame is not known until the desktop has drawn it.
constexpr QSize kRoomForFrame{8, 40};

void ReportSaveError(const std::string& message)
{
    MessageBox(nullptr, "The rules could not be saved.\n" + message, "drchost", MB_ICONERROR);
}

// A window is never squeezed to less than half the screen's width.
void FitOnScreen(QWidget& window, int widthToLeaveFree)
{
    const QSize screen = window.screen()->availableSize() - kRoomForFrame;
    const int width = std::max(screen.width() - widthToLeaveFree, screen.width() / 2);
    window.resize(kBoardWindowSize.boundedTo({width, screen.height()}));
}

void PlaceBeside(const QWidget& window, const QWidget& neighbour)
{
    const QRect screen = neighbour.screen()->availableGeometry();
    const QSize spare = screen.size() - window.size() - kRoomForFrame;
    const int left = std::min(neighbour.x() + neighbour.width() + kRoomForFrame.width(), screen.x() + spare.width());
    const int top = std::min(neighbour.y(), screen.y() + spare.height());
    // QWidget::move would take the frame that it does not know yet for none, and push the title off the screen.
    window.windowHandle()->setFramePosition({std::max(left, screen.x()), std::max(top, screen.y())});
}

class Workbench
{
public:
    Workbench(const CommandLine& commandLine, RulesStorage& storage)
        : commandLine(commandLine), storage(storage), window(storage.GetBoard(), storage, [this] { OpenManager(); }),
          module(commandLine, storage, window)
    {}

    void Run()
    {
        FitOnScreen(window, 0);
        window.move(window.screen()->availableGeometry().topLeft());
        window.show();
        if (const CDialog* manager = module.OpenManagerWindow())
        {
            FitOnScreen(window, WidgetOf(*manager)->width() + kRoomForFrame.width());
            BringForward(*WidgetOf(*manager));
            WarnOfUnreadRecords();
        }
        application.Run();
    }

private:
    void OpenManager()
    {
        if (const CDialog* manager = module.OpenManagerWindow())
        {
            BringForward(*WidgetOf(*manager));
            WarnOfUnreadRecords();
        }
    }

    // Before the first save, which keeps only what the module has.
    void WarnOfUnreadRecords()
    {
        const std::optional<FileError> unread =
            DescribeUnreadRecords(commandLine.rulesFile, storage.TakeUnreadRecords());
        if (!unread)
            return;
        std::fprintf(stderr, "drchost: %s\n", unread->what());
        MessageBox(nullptr,
                   std::string(unread->what()) +
                       "\nThe first save of the rules file drops what the module cannot read.",
                   "drchost", MB_ICONEXCLAMATION);
    }

    // A window that was open already stays where the user has put it.
    void BringForward(QWidget& manager)
    {
        if (std::exchange(placedManager, &manager) != &manager)
            PlaceBeside(manager, window);
        manager.setWindowState(manager.windowState() & ~Qt::WindowMinimized);
        manager.raise();
        manager.activateWindow();
    }

    const CommandLine& commandLine;
    RulesStorage& storage;
    CApplication application{APP_INTERACTIVE};
    BoardWindow window;
    Module module;
    QPointer<QWidget> placedManager;
};

} // namespace

std::vector<StoredRule> RunInteractively(const CommandLine& commandLine)
{
    const Board board = ReadBoardFile(commandLine.boardFile);
    RulesFileStorage storage(board, commandLine.rulesFile, ReportSaveError);
    if (!CApplication::HasDisplay())
        throw UsageError("there is no display, so --run or --validate is needed");

    // Without the folder no scheme can be saved, which the preferences dialog says when it comes to that.
    std::error_code ignored;
    std::filesystem::create_directories(commandLine.preferencesFolder, ignored);

    Workbench(commandLine, storage).Run();
    if (storage.GetSaveError())
        throw std::runtime_error(*storage.GetSaveError());
    return storage.GetRules();
}
