/*
 * Turns one stored rule record back into a live rule. The lines ahead of the type's own data are
 * parsed into RuleFields first, and a rule is created only when that succeeds, so a refused record
 * leaves nothing to undo. A single RecordLines cursor is shared by the steps: ParseRuleFields
 * leaves it on the parameter line, and ReadTypeSpec carries on from there. Nets, classes and
 * findings come from the stored item, while the text says which nets and classes are disabled.
 */
#include "drc/records/RuleReader.h"

#include "drc/DRCRules.h"
#include "drc/records/FindingReader.h"
#include "drc/records/PinRefReader.h"
#include "drc/records/RecordLines.h"

#include <unordered_set>

namespace
{

// What a record says ahead of the parameters of its kind.
struct RuleFields
{
    const RuleKind* kind = nullptr;
    std::optional<std::string> name;
    std::optional<bool> enabled;
    std::unordered_set<std::string> disabledNets;
    std::unordered_set<std::string> disabledClasses;
};

// Moves on to the parameter line. A record holds one rule: of two, the second would be lost at the next save.
std::optional<RuleFields> ParseRuleFields(RecordLines& lines)
{
    if (!lines.ReadHeader("RULE") ||
        lines.HasLaterHeader({"NAME:", "NET_DISABLED:", "NETCLS_DISABLED:", "FILE:", "PIN_REF:"}))
        return std::nullopt;

    RuleFields fields;
    while (lines.Next() && !lines.After("TYPE_SPEC"))
    {
        if (const auto type = lines.After("ID:"))
        {
            // The number must name a kind in the table, 1 to 5; an ID of 7 refuses the whole
            // record.
            fields.kind = FindRuleKind(ParseInt(*type));
            if (!fields.kind)
                return std::nullopt;
        }
        else if (const auto name = lines.After("NAME:"))
            fields.name = Unquote(*name);
        else if (const auto enabled = lines.After("ENABLED:"))
            fields.enabled = ParseInt(*enabled) != 0;
        else if (const auto net = lines.After("NET_DISABLED:"))
            fields.disabledNets.insert(Unquote(*net));
        else if (const auto netClass = lines.After("NETCLS_DISABLED:"))
            fields.disabledClasses.insert(Unquote(*netClass));
    }
    // The loop stops on the TYPE_SPEC line itself, so one more step is needed to reach the
    // parameters.
    lines.Next();

    // ReadTypeSpec dereferences the FILE: value without a test and relies on this check.
    const bool lacksFile = fields.kind && fields.kind->type == DRCRULE_CUSTOM_FILE && !lines.After("FILE:");
    // A name that is present but empty is refused. A record with no NAME: line passes, and
    // CDRCRule::Create then makes up a default name.
    if (!fields.kind || fields.name == "" || lacksFile)
        return std::nullopt;
    return fields;
}

// A value the rule cannot hold is skipped, which leaves the 0 that Create gave. Without FLAGS: no
// parameter becomes automatic. For a cross-area rule, flags of 96 (0x60) make the knee frequency
// (0x20) and the anti-pad size (0x40) automatic and the other four not.
void ReadParams(const CDRCRule& rule, std::string_view line)
{
    const std::optional<std::string_view> flags = FindValue(line, "FLAGS:");
    for (const RuleParam& param : rule.GetParamTable())
    {
        const double value = ParseDouble(FindValue(line, std::string(param.recordKey) + ':').value_or(""));
        if (param.IsUsable(value))
            rule.SetParam(param.id, value);
        if (flags)
            rule.SetAuto(param.id, (ParseInt(*flags) & param.autoBit) != 0);
    }
}

void ReadTypeSpec(const ODB_DRCRule& rule, const RuleKind& kind, RecordLines& lines)
{
    if (kind.type == DRCRULE_CUSTOM_FILE)
        CDRCRuleCustomFile(rule).SetFileName(Unquote(*lines.After("FILE:")));
    else
        ReadParams(CDRCRule(rule), lines.GetLine());

    PinRefReader pinRefs{CDRCPinRefRule(rule)};
    // hasPinRefs is tested first, so for other kinds the cursor does not move. The first line that
    // is not a PIN_REF: ends the list.
    while (kind.hasPinRefs && lines.Next() && lines.After("PIN_REF:"))
        pinRefs.Read(*lines.After("PIN_REF:"));
}

void IncludeMembers(const ODB_DRCRule& rule, const iDRCStoredRule& item, const RuleFields& fields)
{
    ForEachItem(item.GetNets(), [&](const iBoardNet& boardNet) {
        if (const ODB_DRCNet net = ODB_DRCNet::GetByBoardDataInterface(&boardNet))
        {
            rule.IncludeNet(net);
            // Names in the record have a blank for each line feed, so the net's name goes through
            // OneLine before the lookup. Otherwise a disabled net with a line feed in its name
            // would come back enabled.
            rule.EnableNet(net, !fields.disabledNets.contains(OneLine(net.GetNamePtr())));
        }
    });
    ForEachItem(item.GetNetClasses(), [&](const iBoardNetClass& boardClass) {
        if (const ODB_DRCNetClass netClass = ODB_DRCNetClass::GetByBoardDataInterface(&boardClass))
        {
            rule.IncludeNetClass(netClass);
            rule.EnableNetClass(netClass, !fields.disabledClasses.contains(OneLine(netClass.GetNamePtr())));
        }
    });
}

void ReadFindings(const ODB_DRCRule& rule, const iDRCStoredRule& item)
{
    const FindingReader reader(rule);
    ForEachItem(item.GetErrors(), [&](const iDRCFindingRecord& error) { reader.ReadErrorRecord(error); });
    ForEachItem(item.GetValidationErrors(),
                [&](const iDRCFindingRecord& error) { reader.ReadValidationErrorRecord(error); });
}

} // namespace

void ReadRuleRecord(const iDRCStoredRule& item)
{
    RecordLines lines(item);
    const std::optional<RuleFields> fields = ParseRuleFields(lines);
    if (!fields)
        return;

    const ODB_DRCRule rule = CDRCRule::Create(fields->kind->type, fields->name).GetRule();
    // Without an ENABLED: line the verified and done marks are not taken over, and the rule stays
    // enabled as Create left it.
    if (fields->enabled)
    {
        rule.SetVerified(item.IsVerified());
        rule.SetDone(item.IsDone());
        rule.Enable(*fields->enabled);
    }
    ReadTypeSpec(rule, *fields->kind, lines);
    IncludeMembers(rule, item, *fields);
    ReadFindings(rule, item);
}
