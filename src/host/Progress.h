#pragma once

#include <string>

// Where a long operation says how far it is.
class iDRCProgressSink
{
public:
    virtual void SetTitle(const std::string& text) = 0;
    virtual void SetMessage(const std::string& text) = 0;
    // From 0 to 100.
    virtual void SetPercent(int percent) = 0;
    // Carries a message of the host's own to its progress window; the module only passes it on.
    virtual int Relay(int code, int first, int second) = 0;
    // True once the user has pressed Cancel.
    virtual bool IsCancelled() = 0;

protected:
    ~iDRCProgressSink() = default;
};

// The sink of a progress window. It lasts as long as its window.
class iDRCProgress : public iDRCProgressSink
{
protected:
    ~iDRCProgress() = default;
};

class iDRCProgressWindow
{
public:
    // Over the active window. False when it cannot be made.
    virtual bool Create() = 0;
    virtual void SetOptions(bool stayOnTop, bool showAtOnce) = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual iDRCProgress& GetProgress() = 0;
    // Harmless when Create has failed.
    virtual void Destroy() = 0;

protected:
    ~iDRCProgressWindow() = default;
};

class iDRCProgressWindowFactory
{
public:
    // May be null.
    virtual iDRCProgressWindow* CreateProgressWindow() = 0;
    virtual void Release(iDRCProgressWindow* window) = 0;

protected:
    ~iDRCProgressWindowFactory() = default;
};

// The platform's factory; null where there are no windows.
iDRCProgressWindowFactory* GetProgressWindowFactory();
