#pragma once

#include "drc/records/NameIndex.h"
#include "host/RulesData.h"

// Gives a rule, which has its nets and classes by now, its stored findings. A record that cannot be read is dropped
// without its identifier being asked for, so that the host can tell which records the next save would lose: one that
// is not of its kind, has no type, or holds a second finding.
class FindingReader
{
public:
    explicit FindingReader(const ODB_DRCRule& rule);

    // An error that belongs to no net and no class of the rule is read, and then dropped.
    void ReadErrorRecord(const iDRCFindingRecord& item) const;
    void ReadValidationErrorRecord(const iDRCFindingRecord& item) const;

private:
    ODB_DRCRule rule;
    NameIndex<ODB_DRCNet> nets;
    NameIndex<ODB_DRCNetClass> netClasses;
};
