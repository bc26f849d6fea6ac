/*
 * Writes a rule, an error or a validation error as the text of one record. Each record opens with
 * its kind and version and a line for its type, and closes with an END line and an empty line.
 * FindingReader passes over lines it does not know, so a finding's keyword that changes here must
 * change there too.
 */
#include "drc/records/RecordWriter.h"

#include "drc/DRCRules.h"
#include "drc/records/RecordLines.h"
#include "host/Ranges.h"
#include "host/Units.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 0;

class RecordText
{
public:
    RecordText(const std::string& firstLine, int type)
    {
        AppendLine(firstLine);
        AppendLine(Format("ID:%d", type));
    }

    // Sending each line through OneLine keeps a line feed within a name from splitting the record.
    // NameIndex changes its names in the same way, so they still match when read back.
    void AppendLine(const std::string& line) { text.append(OneLine(line)).push_back('\n'); }

    std::string Finish(const char* lastLine) const { return text + lastLine + "\n\n"; }

private:
    std::string text;
};

void AppendDisabledMembers(RecordText& record, const ODB_DRCRule& rule)
{
    for (const ODB_DRCNet& net : NetsOf(rule))
    {
        // Only the disabled members get a line; a rule with none adds nothing here.
        if (!rule.IsNetEnabled(net))
            record.AppendLine(Format(R"(NET_DISABLED:"%s")", net.GetNamePtr()));
    }
    for (const ODB_DRCNetClass& netClass : NetClassesOf(rule))
    {
        if (!rule.IsNetClassEnabled(netClass))
            record.AppendLine(Format(R"(NETCLS_DISABLED:"%s")", netClass.GetNamePtr()));
    }
}

// As in "KF:%e, RCA:%e, BSD:%e, FLAGS:%d".
// The parameters stand in the order of their automatic bits, which is not always that of their slots.
std::string FormatParams(const CDRCRule& rule)
{
    // Sorts a copy, which leaves the parameter table in its own order.
    std::vector<RuleParam> params(rule.GetParamTable().begin(), rule.GetParamTable().end());
    std::ranges::sort(params, {}, &RuleParam::autoBit);
    std::string line;
    // Each parameter brings its own trailing comma, so FLAGS can close the line, and stands alone
    // when there are no parameters. With %e a value keeps seven significant digits: 0.001 becomes
    // 1.000000e-03.
    for (const RuleParam& param : params)
        line += Format("%s:%e, ", param.recordKey, rule.GetParam(param.id));
    return line + Format("FLAGS:%d", rule.GetUserFlags());
}

std::string FormatPinRef(const ODB_DRCPinPowerReference& reference)
{
    const ODB_DRCPin signalPin = reference.GetSignalPin();
    // The component is named just once, because the reader looks up the high and low pins on the
    // signal pin's component. Roles stay outside the quotes, which is how the reader tells them
    // from names.
    std::string line = Format(R"(PIN_REF: "%s" "%s")", signalPin.GetComp().GetNamePtr(), signalPin.GetNamePtr());
    for (const ODB_DRCPin& pin : HighPinsOf(reference))
        line += Format(R"(, H="%s")", pin.GetNamePtr());
    for (const ODB_DRCPin& pin : LowPinsOf(reference))
        line += Format(R"(, L="%s")", pin.GetNamePtr());
    return line;
}

void AppendTypeSpec(RecordText& record, const ODB_DRCRule& rule)
{
    record.AppendLine("TYPE_SPEC");
    // A custom rule stores its file name in place of parameters. A rule that is valid as neither
    // gets no line here.
    if (const CDRCRuleCustomFile custom(rule); custom.IsValid())
        record.AppendLine(Format(R"(FILE:"%s")", custom.GetFileName().c_str()));
    else if (const CDRCRule builtIn(rule); builtIn.IsValid())
        record.AppendLine(FormatParams(builtIn));

    for (const ODB_DRCPinPowerReference& reference : CDRCPinRefRule(rule).GetPinRefs())
    {
        // PinRefReader sets the confirmed mark on what it reads, so a stored reference is written
        // again at the next save. The component is needed because its name leads the line.
        if (reference.IsUserConfirmed() && reference.GetSignalPin().GetComp())
            record.AppendLine(FormatPinRef(reference));
    }
}

template <class Finding>
void AppendSubject(RecordText& record, const Finding& finding)
{
    // These three lines hold free text that may look like a header, so ParseFinding passes the
    // same keywords to HasLaterHeader. A new line of free text needs its keyword added there.
    record.AppendLine(Format(R"(DESCR: "%s")", finding.GetNamePtr()));
    record.AppendLine(Format(R"(NET: "%s")", finding.GetNet().GetNamePtr()));
    record.AppendLine(Format(R"(CLASS: "%s")", finding.GetNetClass().GetNamePtr()));
}

} // namespace

std::string WriteRuleRecord(const ODB_DRCRule& rule)
{
    // A rule whose type has no known kind gives an empty string instead of a record.
    if (!FindRuleKind(rule.GetRuleType()))
        return {};
    RecordText record(Format("RULE (V:%d.%d)", kMajorVersion, kMinorVersion), rule.GetRuleType());
    record.AppendLine(Format(R"(NAME:"%s")", rule.GetNamePtr()));
    record.AppendLine(Format("ENABLED:%d", rule.IsEnabled()));
    AppendDisabledMembers(record, rule);
    AppendTypeSpec(record, rule);
    return record.Finish("END RULE");
}

std::string WriteErrorRecord(const ODB_DRCError& error)
{
    RecordText record(Format("ERROR (V:%d.%d)", kMajorVersion, kMinorVersion), error.GetType());
    // Without this line the reader leaves the new error's position unset. The coordinates are
    // stored in metres, and the reader turns them back into board units.
    if (error.IsPositioned())
        record.AppendLine(Format("POS:(%e %e)", ToMeters(error.GetPosition().x), ToMeters(error.GetPosition().y)));
    record.AppendLine(Format("HIDE:%d", error.IsHidden()));
    AppendSubject(record, error);
    return record.Finish("END ERROR");
}

std::string WriteValidationErrorRecord(const ODB_DRCValidationError& error)
{
    RecordText record(Format("VALIDATION_ERROR (V:%d.%d)", kMajorVersion, kMinorVersion), error.GetType());
    AppendSubject(record, error);
    return record.Finish("END VALIDATION_ERROR");
}
