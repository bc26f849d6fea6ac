#pragma once

#include "host/RuleHandles.h"

#include <string>

// A net as a rule covers it: by itself, or through one of the rule's classes.
struct RuleNet
{
    ODB_DRCNet net;
    ODB_DRCNetClass netClass;
};

// A new error or validation error that belongs to no rule yet.
template <class Finding, class Type>
Finding MakeFinding(Type type, const std::string& description, const RuleNet& subject)
{
    const Finding finding = Finding::Create();
    finding.SetType(type);
    finding.SetName(description);
    finding.SetNet(subject.net);
    finding.SetNetClass(subject.netClass);
    return finding;
}
