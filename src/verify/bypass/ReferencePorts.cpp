#include "verify/bypass/ReferencePorts.h"

#include "drc/DRCDatabase.h"
#include "host/Ranges.h"
#include "system/Assert.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

// A place of a strip with less than this fraction of its peak density is not where its current flows.
constexpr double kLeastPortDensity = 0.25;

double GetMagnitude(const PieceSegmentCurrent& point)
{
    return std::abs(point.density);
}

bool PlacePowerPortsAt(const ODB_DRCTraceRefItem& item, double offset)
{
    const auto start = CDRCDatabase::GetReferenceAreaPoint(item, offset, END_START);
    const auto finish = CDRCDatabase::GetReferenceAreaPoint(item, offset, END_FINISH);
    if (!start || !finish)
        return false;
    item.SetIgnored(false);
    item.SetPowerPort(*start, END_START);
    item.SetPowerPort(*finish, END_FINISH);
    return true;
}

// The density often peaks at an edge of the strip, which is only the mean of the copper's own edge. The line
// along the peak can then miss the copper, and the next densest place is taken.
void PlacePowerPorts(const TracePieceCurrent& piece)
{
    PieceSegmentCurrent peak;
    for (const PieceSegmentCurrent& point : piece.points)
    {
        if (GetMagnitude(point) > GetMagnitude(peak))
            peak = point;
    }
    if (PlacePowerPortsAt(piece.refItem, peak.offset))
        return;

    std::vector<PieceSegmentCurrent> points(piece.points.begin(), piece.points.end());
    std::ranges::stable_sort(points, std::greater(), GetMagnitude);
    for (const PieceSegmentCurrent& point : points)
    {
        // The peak's place has missed already, and would miss again.
        if (point.offset == peak.offset)
            continue;
        if (GetMagnitude(point) < kLeastPortDensity * GetMagnitude(peak) ||
            PlacePowerPortsAt(piece.refItem, point.offset))
            return;
    }
}

} // namespace

void ResetReferences(const ODB_DRCTrace& trace)
{
    for (const ODB_DRCTraceRefItem& item : ReferencesOf(trace))
    {
        item.SetIgnored(false);
        item.DeletePowerPort(END_START);
        item.DeletePowerPort(END_FINISH);
    }
}

double ShareByReciprocal(double current, double total)
{
    return current * (1.0 / total);
}

double ShareByDivision(double current, double total)
{
    return current / total;
}

void AssignPowerPorts(const ODB_DRCTrace& trace, const ReturnCurrents& currents, double total, CurrentShare share,
                      double refCurrent)
{
    for (const ODB_DRCTraceRefItem& item : ReferencesOf(trace))
        item.SetIgnored(true);
    if (total == 0)
        return;
    for (const TracePieceCurrent& piece : currents)
    {
        if (piece.refItem && share(piece.current, total) >= refCurrent)
            PlacePowerPorts(piece);
    }
}

PlanePoints GetReferencePlanes(const ODB_DRCTrace& trace, eEnd end, const char* callerFile, int callerLine)
{
    PlanePoints planes;
    for (const ODB_DRCTraceRefItem& item : ReferencesOf(trace))
    {
        if (item.IsIgnored())
            continue;
        const ODB_DRCArea area = item.GetArea();
        const std::optional<SYS_Point> port = item.GetPowerPort(end);
        if (port && area.GetNet() && area.GetLayer())
            planes.push_back({area.GetLayer(), area.GetNet(), *port});
        else
            SSM_AssertNoted("Wrong reference!!!", callerFile, callerLine);
    }
    return planes;
}

PlanePoints GetPinLayers(const ODB_DRCPin& pin)
{
    PlanePoints points;
    for (const ODB_DRCLayer& layer : MetalLayers())
    {
        if (pin.IsConnectedToLayer_i(layer))
            points.push_back({layer, pin.GetNet(), pin.GetPosition()});
    }
    return points;
}
