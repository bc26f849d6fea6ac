/*
 * Turns the module's calls into lines of text, so that a test can compare whole sequences. Host
 * and view append to one log that they hold by reference, which keeps the order between them,
 * while the progress window fills a log of its own. Opening and attaching rules also reach the
 * storage underneath; the other host calls end at the log. A cancel is armed as the beginning of a
 * log line, raised by the call that matches it and seen when the module next asks.
 */
#include "support/RecordingHost.h"

#include "system/String.h"

void RecordingHost::SetProgressSink(iDRCProgressSink* sink)
{
    calls.emplace_back(sink ? "SetProgressSink sink" : "SetProgressSink null");
}

DRCPtr<iDRCStoredRules> RecordingHost::OpenStoredRules(const std::string& streamName)
{
    calls.push_back("OpenStoredRules " + streamName);
    // When there is to be a backup, its stream is answered with the rules of the main one. The log
    // still has the name that was asked for.
    return RulesStorage::OpenStoredRules(hasBackup && streamName == kRulesBackupStream ? kRulesStream : streamName);
}

void RecordingHost::CloseStoredRules(DRCPtr<iDRCStoredRules>)
{
    calls.emplace_back("CloseStoredRules");
}

void RecordingHost::AttachRulesData(const iDRCRulesData& data)
{
    calls.emplace_back("AttachRulesData");
    RulesStorage::AttachRulesData(data);
}

void RecordingHost::DetachRulesData(const iDRCRulesRoot&)
{
    calls.emplace_back("DetachRulesData");
}

void RecordingHost::OnDRCDatabaseCreate()
{
    calls.emplace_back("OnDRCDatabaseCreate");
}

void RecordingHost::OnDRCDatabaseClose()
{
    calls.emplace_back("OnDRCDatabaseClose");
}

void RecordingView::Refresh()
{
    calls.emplace_back("Refresh");
}

void RecordingView::OnDRCClosed()
{
    calls.emplace_back("OnDRCClosed");
}

void RecordingView::SelectError(const iDRCErrorData& error, bool selected)
{
    calls.push_back(Format("SelectError %s %s", error.GetName(), selected ? "true" : "false"));
}

void RecordingView::OnErrorHidden(const iDRCErrorData& error)
{
    calls.push_back(Format("OnErrorHidden %s", error.GetName()));
}

void RecordingView::OnErrorShown(const iDRCErrorData& error)
{
    calls.push_back(Format("OnErrorShown %s", error.GetName()));
}

void RecordingView::PanTo(double x, double y)
{
    calls.push_back(Format("PanTo %g %g", x, y));
}

void RecordingProgress::Release(iDRCProgressWindow*)
{
    Record("Release");
    cancelled = false;
}

bool RecordingProgress::Create()
{
    Record("Create");
    // With canCreate off, the attempt is logged and fails, as for a window that the system
    // refuses.
    isOpen = canCreate;
    return isOpen;
}

void RecordingProgress::SetOptions(bool stayOnTop, bool showAtOnce)
{
    Record(Format("SetOptions %d %d", stayOnTop, showAtOnce));
}

void RecordingProgress::SetCaption(const std::string& caption)
{
    Record("SetCaption " + caption);
}

void RecordingProgress::Destroy()
{
    Record("Destroy");
    isOpen = false;
}

void RecordingProgress::SetTitle(const std::string& text)
{
    Record("SetTitle " + text);
}

void RecordingProgress::SetMessage(const std::string& text)
{
    Record("SetMessage " + text);
}

void RecordingProgress::SetPercent(int percent)
{
    Record(Format("SetPercent %d", percent));
}

int RecordingProgress::Relay(int code, int first, int second)
{
    Record(Format("Relay %d %d %d", code, first, second));
    return code;
}

// Matches by prefix, so "SetPercent 5" is met by 5 as well as by 50. Without the test for an empty
// prefix, which means that nothing is armed, the first call would cancel.
void RecordingProgress::Record(std::string call)
{
    if (!cancelAt.empty() && call.starts_with(cancelAt))
    {
        cancelled = true;
        // One press for each arming: the same call in a later window does not cancel again.
        cancelAt.clear();
    }
    calls.push_back(std::move(call));
}

bool RecordingProgress::IsCancelled()
{
    // Runs before the flag is read, so a hook that sets `cancelled` makes this same question
    // answer true.
    if (onCancelCheck)
        onCancelCheck();
    return cancelled;
}
