#pragma once

#include "drc/records/NameIndex.h"
#include "host/RulesData.h"

// Gives a rule, which has its nets and classes by now, its stored findings. A record that cannot be read is dropped.
class FindingReader
{
public:
    explicit FindingReader(const ODB_DRCRule& rule);

    // An error that belongs to no net and no class of the rule is dropped too.
    void ReadErrorRecord(const iDRCFindingRecord& item) const;
    void ReadValidationErrorRecord(const iDRCFindingRecord& item) const;

private:
    ODB_DRCRule rule;
    NameIndex<ODB_DRCNet> nets;
    NameIndex<ODB_DRCNetClass> netClasses;
};
