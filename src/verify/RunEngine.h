#pragma once

#include "verify/VerifierListener.h"

class CDRCManager;

// What the run engine tells the window that shows the findings.
class IDRCRunListener : public IDRCVerifierListener
{
public:
    // The rule's earlier findings are gone.
    virtual void OnFindingsCleared(const ODB_DRCRule& rule) = 0;

protected:
    ~IDRCRunListener() = default;
};

// Validates (`verify`) and runs (`check`) every enabled rule, kind by kind, under the manager's progress window.
// Returns when all are done or the user has cancelled; a rule whose check breaks down is told so and passed over.
void RunDRCEngine(CDRCManager& manager, IDRCRunListener& listener, bool verify, bool check);
