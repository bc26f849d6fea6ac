#include "verify/bypass/ReferencePorts.h"

#include "drc/DRCDatabase.h"
#include "host/Ranges.h"
#include "system/Assert.h"

#include <cmath>

namespace
{

double GetMagnitude(const PieceSegmentCurrent& point)
{
    return std::abs(point.density);
}

// An item stays ignored when the line along the offset misses its area.
void PlacePowerPorts(const ODB_DRCTraceRefItem& item, double offset)
{
    const auto start = CDRCDatabase::GetReferenceAreaPoint(item, offset, END_START);
    const auto finish = CDRCDatabase::GetReferenceAreaPoint(item, offset, END_FINISH);
    if (!start || !finish)
        return;
    item.SetIgnored(false);
    item.SetPowerPort(*start, END_START);
    item.SetPowerPort(*finish, END_FINISH);
}

// Where the current is densest; the first of equal peaks counts. Without any current, under the trace.
double GetPeakOffset(const TracePieceCurrent& piece)
{
    PieceSegmentCurrent peak;
    for (const PieceSegmentCurrent& point : piece.points)
    {
        if (GetMagnitude(point) > GetMagnitude(peak))
            peak = point;
    }
    return peak.offset;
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
            PlacePowerPorts(piece.refItem, GetPeakOffset(piece));
    }
}

PlanePoints GetReferencePlanes(const ODB_DRCTrace& trace, eEnd end)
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
            SSM_NOTE("Wrong reference!!!");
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
