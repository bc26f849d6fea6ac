#pragma once

#include <memory>

enum eApplicationMode
{
    APP_INTERACTIVE,
    // Windows work, but on no screen, and nothing ever waits for a user.
    APP_BATCH
};

// Windows can be made while this object lives; those that are left go with it. A process has one at a time.
class CApplication
{
public:
    explicit CApplication(eApplicationMode mode);
    ~CApplication();

    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    // Whether the environment names a screen. An interactive application cannot start without one.
    static bool HasDisplay();

    static bool IsStarted();
    static bool IsInteractive();

    // Serves the user until the last window is closed.
    void Run();

private:
    struct Toolkit;

    std::unique_ptr<Toolkit> toolkit;
};
