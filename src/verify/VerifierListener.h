#pragma once

#include "host/RuleHandles.h"
#include "system/ScopeExit.h"

// Follows a verifier at work. A finding is announced after it was added to its rule.
class IDRCVerifierListener
{
public:
    // These two bracket every Verify and every Run, however it ends.
    virtual void OnBegin() {}
    virtual void OnEnd() {}

    virtual void OnErrorAdded(const ODB_DRCError& error) = 0;
    virtual void OnValidationErrorAdded(const ODB_DRCValidationError& error) = 0;

protected:
    ~IDRCVerifierListener() = default;
};

// Brackets a Verify or a Run for the listener.
inline auto Bracket(IDRCVerifierListener& listener)
{
    listener.OnBegin();
    return ScopeExit([&listener] { listener.OnEnd(); });
}
