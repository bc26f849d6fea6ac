/*
 * Turns the text of one stored finding into an error or a validation error and adds it to the
 * rule. Parsing first collects the fields and creates nothing, so a record that fails to parse
 * leaves the rule as it was. The names are then looked up in two indexes that the constructor
 * fills once; nets or classes that join the rule later are not found.
 */
#include "drc/records/FindingReader.h"

#include "drc/records/RecordLines.h"
#include "host/Ranges.h"
#include "host/Units.h"

namespace
{

struct FindingFields
{
    // Comes from the `ID:` line, which holds the finding's type; its identifier comes from the
    // record object instead.
    std::optional<int> type;
    std::optional<SYS_Point> position;
    bool hidden = false;
    std::string description;
    std::string net;
    std::string netClass;
};

// "(x y)", in metres.
std::optional<SYS_Point> ParsePosition(std::string_view text)
{
    // Neither piece is cut at its end: for "(0.01 0.02)" x is "0.01 0.02)" and y is "0.02)", so
    // the number has to be read from the front.
    const std::optional<std::string_view> x = FindValue(text, "(");
    const std::optional<std::string_view> y = x ? FindValue(*x, " ") : std::nullopt;
    if (!y)
        return std::nullopt;
    return SYS_Point{ToUnits(ParseDouble(*x)), ToUnits(ParseDouble(*y))};
}

// Nothing when the record is not one finding of this kind, with its type.
std::optional<FindingFields> ParseFinding(const iDRCRecord& item, const std::string& kind)
{
    RecordLines lines(item);
    if (!lines.ReadHeader(kind) || lines.HasLaterHeader({"DESCR:", "NET:", "CLASS:"}))
        return std::nullopt;

    FindingFields fields;
    const std::string lastLine = "END " + kind;
    // A record without its end line is read to the end of the text. Lines with other keywords are
    // passed over, and a repeated keyword replaces the earlier value.
    while (lines.Next() && !lines.After(lastLine))
    {
        if (const auto type = lines.After("ID:"))
            fields.type = ParseInt(*type);
        else if (const auto position = lines.After("POS:"))
            fields.position = ParsePosition(*position);
        else if (const auto hidden = lines.After("HIDE:"))
            fields.hidden = ParseInt(*hidden) != 0;
        else if (const auto description = lines.After("DESCR:"))
            fields.description = Unquote(*description);
        else if (const auto net = lines.After("NET:"))
            fields.net = Unquote(*net);
        else if (const auto netClass = lines.After("CLASS:"))
            fields.netClass = Unquote(*netClass);
    }
    if (!fields.type)
        return std::nullopt;
    return fields;
}

template <class Finding>
Finding CreateFinding(int id, const FindingFields& fields, const ODB_DRCNet& net, const ODB_DRCNetClass& netClass)
{
    const Finding finding = Finding::Create();
    finding.SetID(id);
    finding.SetType(static_cast<decltype(finding.GetType())>(*fields.type));
    finding.SetName(fields.description);
    finding.SetNet(net);
    finding.SetNetClass(netClass);
    return finding;
}

} // namespace

FindingReader::FindingReader(const ODB_DRCRule& rule) : rule(rule)
{
    // The rule's own nets go in before those of its classes, so a directly listed net wins over a
    // class's net of the same name.
    nets.Add(NetsOf(rule));
    netClasses.Add(NetClassesOf(rule));
    for (const ODB_DRCNetClass& netClass : NetClassesOf(rule))
        nets.Add(NetsOf(netClass));
}

void FindingReader::ReadErrorRecord(const iDRCFindingRecord& item) const
{
    const std::optional<FindingFields> fields = ParseFinding(item, "ERROR");
    if (!fields)
        return;
    // Has to stay ahead of the check below, as asking for the identifier is what marks the record
    // as read.
    const int id = item.GetID();
    const ODB_DRCNet net = nets.Find(fields->net);
    const ODB_DRCNetClass netClass = netClasses.Find(fields->netClass);
    if (!net && !netClass)
        return;

    const auto error = CreateFinding<ODB_DRCError>(id, *fields, net, netClass);
    if (fields->position)
        error.SetPosition(*fields->position);
    error.SetHidden(fields->hidden);
    rule.AddError(error);
}

void FindingReader::ReadValidationErrorRecord(const iDRCFindingRecord& item) const
{
    const std::optional<FindingFields> fields = ParseFinding(item, "VALIDATION_ERROR");
    if (!fields)
        return;
    // Unlike an error, a validation error is kept even when neither its net nor its class is
    // found.
    rule.AddValidationError(CreateFinding<ODB_DRCValidationError>(item.GetID(), *fields, nets.Find(fields->net),
                                                                  netClasses.Find(fields->netClass)));
}
