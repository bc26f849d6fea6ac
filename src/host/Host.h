#pragma once

#include "host/Progress.h"
#include "host/RulesData.h"

struct Board;

// The names under which a host stores rules. "Boad" is how the boards saved so far have it, so it stays.
constexpr char kRulesStream[] = "iBoadData/DRCRules(00275)";
constexpr char kRulesBackupStream[] = "iBoadData/DRCRulesBack(00275)";

// The application that has loaded the module. Every call is made on its user-interface thread.
class iDRCHost
{
public:
    // It outlives the DRC database.
    virtual const Board& GetBoard() const = 0;

    // Where the host may report its progress while the board is loaded; null afterwards.
    virtual void SetProgressSink(iDRCProgressSink* sink) = 0;

    // Null when nothing is stored under that name.
    virtual DRCPtr<iDRCStoredRules> OpenStoredRules(const std::string& streamName) = 0;
    virtual void CloseStoredRules(DRCPtr<iDRCStoredRules> rules) = 0;

    // The hand-over: the host stores the rules, and may read them until they are detached.
    virtual void AttachRulesData(const iDRCRulesData& rules) = 0;
    // Also given the stored backup, if there is one, when the database is closed.
    virtual void DetachRulesData(const iDRCRulesRoot& rules) = 0;

    virtual void OnDRCDatabaseCreate() = 0;
    virtual void OnDRCDatabaseClose() = 0;

protected:
    ~iDRCHost() = default;
};

// The host's picture of the board. An error handed to it lasts only for the call.
class iDRCHostView
{
public:
    // Called while the rules are attached to the host.
    virtual void Refresh() = 0;
    virtual void OnDRCClosed() = 0;

    virtual void SelectError(const iDRCErrorData& error, bool selected) = 0;
    virtual void OnErrorHidden(const iDRCErrorData& error) = 0;
    virtual void OnErrorShown(const iDRCErrorData& error) = 0;
    // In metres.
    virtual void PanTo(double x, double y) = 0;

protected:
    ~iDRCHostView() = default;
};
