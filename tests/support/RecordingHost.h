#pragma once

#include "app/files/RulesStorage.h"

#include <functional>
#include <string>
#include <vector>

// The calls that the module has made, in order, as in "AttachRulesData" or "SetPercent 50".
using CallLog = std::vector<std::string>;

class RecordingHost final : public RulesStorage
{
public:
    RecordingHost(const Board& board, CallLog& calls) : RulesStorage(board), calls(calls) {}

    // "SetProgressSink sink" or "SetProgressSink null"
    void SetProgressSink(iDRCProgressSink* sink) override;
    // "OpenStoredRules <stream name>"
    DRCPtr<iDRCStoredRules> OpenStoredRules(const std::string& streamName) override;
    void CloseStoredRules(DRCPtr<iDRCStoredRules> stored) override;
    void AttachRulesData(const iDRCRulesData& data) override;
    void DetachRulesData(const iDRCRulesRoot& data) override;
    void OnDRCDatabaseCreate() override;
    void OnDRCDatabaseClose() override;

    bool hasBackup = false;

private:
    CallLog& calls;
};

class RecordingView final : public iDRCHostView
{
public:
    explicit RecordingView(CallLog& calls) : calls(calls) {}

    void Refresh() override;
    void OnDRCClosed() override;
    // "SelectError <description> true"
    void SelectError(const iDRCErrorData& error, bool selected) override;
    // "OnErrorHidden <description>"
    void OnErrorHidden(const iDRCErrorData& error) override;
    void OnErrorShown(const iDRCErrorData& error) override;
    // "PanTo 0.01 0.025"
    void PanTo(double x, double y) override;

private:
    CallLog& calls;
};

// A progress window, and its factory, without a screen.
class RecordingProgress final : public iDRCProgressWindowFactory, public iDRCProgressWindow, public iDRCProgress
{
public:
    // The user presses Cancel on seeing a call that begins so, as in "SetMessage Check net CLK".
    void CancelAt(std::string call) { cancelAt = std::move(call); }

    iDRCProgressWindow* CreateProgressWindow() override { return this; }
    // The next window starts without a cancel.
    void Release(iDRCProgressWindow*) override;

    bool Create() override;
    void SetOptions(bool stayOnTop, bool showAtOnce) override;
    void SetCaption(const std::string& caption) override;
    iDRCProgress& GetProgress() override { return *this; }
    void Destroy() override;

    void SetTitle(const std::string& text) override;
    void SetMessage(const std::string& text) override;
    void SetPercent(int percent) override;
    int Relay(int code, int first, int second) override;
    bool IsCancelled() override;

    CallLog calls;
    bool canCreate = true;
    bool isOpen = false;
    bool cancelled = false;
    std::function<void()> onCancelCheck;

private:
    void Record(std::string call);

    std::string cancelAt;
};
