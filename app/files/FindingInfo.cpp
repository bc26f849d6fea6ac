/*
 * Picks what a host shows out of the module's text records, where a field is a line that begins
 * with its key. FindField cuts the field out as a view into the record, which is then unquoted or
 * parsed into values of its own.
 */
#include "app/files/FindingInfo.h"

#include "host/Units.h"
#include "system/String.h"

#include <cmath>
#include <string_view>

namespace
{

// The rest of the first line that begins with the key. A record's first line has none.
std::string_view FindField(std::string_view record, const std::string& key)
{
    const std::size_t found = record.find('\n' + key);
    if (found == record.npos)
        return {};
    record.remove_prefix(found + 1 + key.size());
    return record.substr(0, record.find('\n'));
}

std::string Unquoted(std::string_view field)
{
    const std::size_t first = field.find('"');
    const std::size_t last = field.rfind('"');
    // With no quote or a single one, first equals last and the result is empty. Quotes inside the
    // outer pair are kept.
    return std::string(first < last ? field.substr(first + 1, last - first - 1) : "");
}

std::optional<FindingInfo::Position> ReadPosition(std::string_view meters)
{
    // The field holds x and y in metres with a blank between them: 0.01 0.02 becomes 10 and 20 mm.
    const std::size_t blank = meters.find(' ');
    if (blank == meters.npos)
        return std::nullopt;
    const double x = ParseDouble(meters) * kMillimetersPerMeter;
    const double y = ParseDouble(meters.substr(blank)) * kMillimetersPerMeter;
    if (!std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    return FindingInfo::Position{x, y};
}

} // namespace

FindingInfo ReadFinding(const StoredFinding& stored)
{
    return {.id = stored.id,
            .description = Unquoted(FindField(stored.record, "DESCR:")),
            .net = Unquoted(FindField(stored.record, "NET:")),
            .position = ReadPosition(FindField(stored.record, "POS:(")),
            .hidden = ParseInt(FindField(stored.record, "HIDE:")) != 0};
}

std::string ReadRuleName(const StoredRule& rule)
{
    return Unquoted(FindField(rule.record, "NAME:"));
}
