/*
 * Turns the database's rules, errors and nets into the lists and texts that the host reads.
 * CDRCRulesData is the way in: its rules lead to their errors, nets and net classes, and each of
 * those rules and errors carries a pointer back to it. Texts go out in two steps, first the size
 * and then the copy into the caller's buffer. Both steps write the record afresh, so nothing is
 * cached between them.
 */
#include "drc/DRCRulesData.h"

#include "drc/records/RecordWriter.h"
#include "drc/rules/Catalog.h"
#include "drc/support/FatalError.h"
#include "host/DataList.h"
#include "host/Host.h"
#include "host/Ranges.h"
#include "host/Units.h"

#include <algorithm>

namespace
{

// Generic, so that one converter serves nets and net classes.
constexpr auto kBoardData = [](const auto& handle) { return handle.GetBoardDataInterface(); };

int SizeWithTerminator(const std::string& text)
{
    // "AB" takes 3 bytes: two characters and the closing null.
    return static_cast<int>(text.size()) + 1;
}

bool CopyWithTerminator(const std::string& text, char* buffer)
{
    // c_str() has a null after the last character, so copying one more than size() stays within
    // the string. The buffer's length is not known here: it must hold at least what GetTextSize
    // returned.
    std::copy_n(text.c_str(), SizeWithTerminator(text), buffer);
    return true;
}

DRCList<iBoardNet> ListOfNet(const ODB_DRCNet& net)
{
    // An invalid net gives a null list, not a list with an invalid entry.
    return net ? MakeDataList<iBoardNet>(std::array{net}, kBoardData) : nullptr;
}

CDRCRuleTemplate GetTemplate(const ODB_DRCRule& rule)
{
    CDRCRuleTemplate ruleTemplate;
    ruleTemplate.SetFromRule(rule);
    return ruleTemplate;
}

} // namespace

DRCPtr<CDRCRulesData> CDRCRulesData::Create(iDRCHost* host)
{
    return DRCPtr<CDRCRulesData>(new CDRCRulesData(host));
}

const char* CDRCRulesData::GetBackupStreamName() const
{
    return kRulesBackupStream;
}

DRCList<iDRCRuleData> CDRCRulesData::GetRules() const
{
    // Each rule gets `this` as its root without owning it, so the rules must not use the root
    // after its Release.
    return MakeDataList<iDRCRuleData>(All<ODB_DRCRule>(),
                                      [this](const ODB_DRCRule& rule) { return CDRCRuleData(rule, this); });
}

DRCList<iDRCNetData> CDRCRulesData::GetNets() const
{
    return MakeDataList<iDRCNetData>(All<ODB_DRCNet>(), [](const ODB_DRCNet& net) { return CDRCNetData(net); });
}

DRCList<iDRCErrorData> CDRCRuleData::GetErrors() const
{
    // Passes on the root that this rule was given, which may be null.
    return MakeDataListOrNull<iDRCErrorData>(ErrorsOf(rule),
                                             [this](const ODB_DRCError& error) { return CDRCErrorData(error, root); });
}

DRCList<iDRCValidationErrorData> CDRCRuleData::GetValidationErrors() const
{
    return MakeDataListOrNull<iDRCValidationErrorData>(
        ValidationErrorsOf(rule), [](const ODB_DRCValidationError& error) { return CDRCValidationErrorData(error); });
}

DRCList<iBoardNet> CDRCRuleData::GetNets() const
{
    return MakeDataListOrNull<iBoardNet>(NetsOf(rule), kBoardData);
}

DRCList<iBoardNetClass> CDRCRuleData::GetNetClasses() const
{
    return MakeDataListOrNull<iBoardNetClass>(NetClassesOf(rule), kBoardData);
}

int CDRCRuleData::GetTextSize() const
{
    // The rule must not change between this call and WriteText, or the record may outgrow the
    // buffer made for it.
    return SizeWithTerminator(WriteRuleRecord(rule));
}

bool CDRCRuleData::WriteText(char* buffer) const
{
    return CopyWithTerminator(WriteRuleRecord(rule), buffer);
}

int CDRCRuleData::GetGroupIndex() const
{
    const RuleKind* kind = FindRuleKind(GetRuleType());
    // A type missing from the catalog still gets a number: type 7 would give 6.
    return kind ? kind->group : GetRuleType() - 1;
}

const char* CDRCRuleData::GetGroupName() const
{
    return GetTemplate(rule).GetGroup().GetName();
}

const char* CDRCRuleData::GetTemplateName() const
{
    return GetTemplate(rule).GetName();
}

const char* CDRCRuleData::GetFamilyName() const
{
    return GetTemplate(rule).GetFamilyName();
}

DRCList<iBoardNet> CDRCErrorData::GetNets() const
{
    return ListOfNet(error.GetNet());
}

int CDRCErrorData::GetTextSize() const
{
    return SizeWithTerminator(WriteErrorRecord(error));
}

bool CDRCErrorData::WriteText(char* buffer) const
{
    return CopyWithTerminator(WriteErrorRecord(error), buffer);
}

std::optional<std::array<double, 2>> CDRCErrorData::GetPosition() const
{
    // Nothing is returned here, since a pair of zeros would read as a real place on the board.
    if (!error.IsPositioned())
        return std::nullopt;
    // The database holds units; the host gets metres.
    return std::array{ToMeters(error.GetPosition().x), ToMeters(error.GetPosition().y)};
}

DRCList<iBoardNet> CDRCValidationErrorData::GetNets() const
{
    return ListOfNet(error.GetNet());
}

int CDRCValidationErrorData::GetTextSize() const
{
    return SizeWithTerminator(WriteValidationErrorRecord(error));
}

bool CDRCValidationErrorData::WriteText(char* buffer) const
{
    return CopyWithTerminator(WriteValidationErrorRecord(error), buffer);
}

const ODB_DRCNet& CDRCNetData::GetNet() const
{
    // Checked before the dereference, because a default-made object has no net and an empty
    // optional must not be read.
    DRC_REQUIRE(net.has_value());
    return *net;
}
