/*
 * Holds the routines behind the module's database: they replace its rules from the host's stored
 * records and answer geometric questions about traces, areas and blots. For a reference point, a
 * trace is moved sideways as a whole, then the wanted end is tested against the area, and the
 * crossings with the area serve when that end lies outside. Coordinates are whole database units,
 * while offsets come in metres and are converted on the way.
 */
#include "drc/DRCDatabase.h"

#include "drc/records/RuleReader.h"
#include "host/Ranges.h"
#include "host/Units.h"
#include "system/Assert.h"

#include <cmath>

namespace
{

// `offset` metres to the left of the way from start to finish. A way of no length counts as one that goes down.
SYS_Point GetLeftShift(SYS_Point start, SYS_Point finish, double offset)
{
    // The two straight cases need no root. This one also catches a way of no length, so the
    // division by `length` below never meets zero.
    if (start.x == finish.x)
        return {ToUnits(finish.y > start.y ? -offset : offset), 0};
    if (start.y == finish.y)
        return {0, ToUnits(finish.x > start.x ? offset : -offset)};

    // Widened before the subtraction, so that far apart coordinates cannot overflow an int.
    const double ux = ToMeters(static_cast<double>(finish.x) - start.x);
    const double uy = ToMeters(static_cast<double>(finish.y) - start.y);
    const double length = std::sqrt(ux * ux + uy * uy);
    // The direction turned a quarter to the left: a way along (3, 4) has the unit direction (0.6,
    // 0.8), and an offset of 10 gives (-8, 6).
    return {ToUnits(-uy * offset / length), ToUnits(ux * offset / length)};
}

SYS_Point Shifted(SYS_Point point, SYS_Point shift)
{
    return {TruncateToInt(static_cast<double>(point.x) + shift.x),
            TruncateToInt(static_cast<double>(point.y) + shift.y)};
}

int Interpolate(double from, double to, double fraction)
{
    // From 100 to 300 with a fraction of 0.25 gives 150; what is left after the point is cut off.
    return TruncateToInt(from + (to - from) * fraction);
}

} // namespace

CDRCDatabase::CDRCDatabase(int id) : ODB_DRCDatabase(id)
{
    SDB::SetDefaultDB(this);
}

void CDRCDatabase::LoadRules(iDRCHost& host)
{
    // The old rules go before the stream is opened, so a host with nothing stored leaves the
    // database without rules.
    DeleteAllRules();
    DRCPtr<iDRCStoredRules> stored = host.OpenStoredRules(kRulesStream);
    if (!stored)
        return;
    ForEachItem(stored->GetRules(), ReadRuleRecord);
    host.CloseStoredRules(std::move(stored));
    CollectGarbage();
}

void CDRCDatabase::DeleteAllRules()
{
    // The loop runs over a vector taken beforehand, as deleting a rule changes the set that is
    // being listed.
    for (const ODB_DRCRule& rule : All<ODB_DRCRule>().ToVector())
        rule.Delete();
}

std::optional<SYS_Point> CDRCDatabase::GetReferenceAreaPoint(const ODB_DRCTraceRefItem& item, double offset, eEnd end)
{
    const ODB_DRCArea area = item.GetArea();
    if (!area)
    {
        SSM_FAIL("Wrong trace reference!");
        return std::nullopt;
    }

    const ODB_DRCTrace trace = item.GetParentTrace();
    const SYS_Point shift = GetLeftShift(trace.GetEnd(END_START), trace.GetEnd(END_FINISH), offset);
    const SYS_Point start = Shifted(trace.GetEnd(END_START), shift);
    const SYS_Point finish = Shifted(trace.GetEnd(END_FINISH), shift);
    const SYS_Point wanted = end == END_START ? start : finish;
    if (CAreaProcessorEx::IsPointInsideGroup(wanted, area.GetGeometry()))
        return wanted;

    const std::vector<CrossRef> crossings = GetIntersections(start, finish, area.GetGeometry());
    if (crossings.empty())
        return std::nullopt;
    // Counts on crossings ordered from start to finish: the first is the nearest to the start and
    // the last the nearest to the finish.
    const double fraction = (end == END_START ? crossings.front() : crossings.back()).segmentPos;
    return SYS_Point{Interpolate(start.x, finish.x, fraction), Interpolate(start.y, finish.y, fraction)};
}

std::unique_ptr<CDRCDatabase> CreateDRCDatabase(int id)
{
    return std::make_unique<CDRCDatabase>(id);
}

ODB_DRCBlot FindBlotAtPoint(SYS_Point point, const ODB_DRCLayer& layer, const ODB_DRCNet& net)
{
    // Blots of other nets at the same point are passed over.
    return CDatabaseUtil::GetObjectByPoint(point, layer,
                                           [&net](const ODB_DRCBlot& blot) { return blot.GetNet() == net; });
}
