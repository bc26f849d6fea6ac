#pragma once

#include "host/RouteHandles.h"

#include <map>
#include <tuple>
#include <vector>

// Says from geometry alone which area of the default database lies over or under a point, to hold a model against.
class AreaProbe
{
public:
    struct Answer
    {
        // On the nearest layer that has one there; invalid without one, or behind a plane layer without areas.
        ODB_DRCArea area;
        // In millimetres, and at most 1: to that area's nearest edge, and to any on its layer or a nearer one.
        double toOwnEdge = 1;
        double toAnyEdge = 1;
    };

    AreaProbe();

    Answer Probe(SYS_Point point, const ODB_DRCLayer& from, eSide side) const;

private:
    struct Edge
    {
        SYS_Point a;
        SYS_Point b;
        ODB_DRCArea area;
    };

    void AddEdge(const Edge& edge);
    void ProbeLayer(SYS_Point point, int layer, Answer& answer) const;

    // By stack-up index.
    std::vector<ODB_DRCLayer> layers;
    std::vector<std::vector<ODB_DRCArea>> areas;
    // The edges near each square cell of a layer.
    std::map<std::tuple<int, int, int>, std::vector<Edge>> cells;
};

SYS_Point MidpointOf(const ODB_DRCTrace& trace);
// In millimetres.
double LengthOf(const ODB_DRCTrace& trace);
