/*
 * Cuts a set of rings by a line and appends what lies on the left to another set. Rings wholly on
 * the left are copied at once, while those that the line cuts leave chains of points, each with
 * one entry and one exit on the line. Only when all rings have been walked are the chains joined,
 * since a chain may continue in one from another ring. The working vectors are members that each
 * cut clears first.
 */
#include "tracemodeler/geometry/RingBuilder.h"

#include <algorithm>

bool cTMRingBuilder::CutRings(const cTMPolygonSet& rings, const cTMLine& line, cTMPolygonSet& output,
                              eWholeRing wholeRing)
{
    points.clear();
    chains.clear();
    entries.clear();
    exits.clear();
    turnedAWholeRing = false;

    const std::size_t ringsBefore = output.GetRingCount();
    for (std::size_t i = 0; i < rings.GetRingCount(); ++i)
    {
        const cTMRing ring = rings.GetRing(i);
        const eTMSides sides = ClassifyPointsByLine(ring, line);
        if (sides == SIDES_BOTH)
            CutEdgesByLine(ring, line);
        else if (sides == SIDES_LEFT && wholeRing == WHOLE_RING_COUNTER_CLOCKWISE)
            turnedAWholeRing |= output.AddRing(ring);
        else if (sides == SIDES_LEFT)
        {
            output.AddPoints(ring);
            output.CloseOrientedRing();
        }
    }
    BuildRings(output);
    // Counted in rings, not chains, because closing a ring drops it when fewer than three points
    // remain.
    return output.GetRingCount() > ringsBefore;
}

// Needs a ring with at least one vertex off the left side, or the walk has no place to start. The
// square (0,0), (4,0), (4,4), (0,4), cut by the upward line x = 2, is walked from (4,0) and gives
// one chain: (2,4), (0,4), (0,0), (2,0).
void cTMRingBuilder::CutEdgesByLine(cTMRing ring, const cTMLine& line)
{
    const auto isLeft = [&](SYS_Point point) { return SideOfLine(point, line) == SIDE_LEFT; };

    // A walk that starts and ends off the left side meets whole chains only.
    std::size_t index = std::find_if_not(ring.begin(), ring.end(), isLeft) - ring.begin();
    bool wasLeft = false;
    for (std::size_t step = 0; step < ring.size(); ++step)
    {
        const SYS_Point from = ring[index];
        index = index + 1 == ring.size() ? 0 : index + 1;
        const SYS_Point to = ring[index];
        const bool left = isLeft(to);
        if (left && !wasLeft)
        {
            // The chain comes before its cut point, which takes the index of the last chain and is
            // itself the chain's first point.
            chains.push_back({points.size()});
            entries.push_back(AddCutPoint(from, to, line));
        }
        if (left)
            points.push_back(to);
        else if (wasLeft)
        {
            exits.push_back(AddCutPoint(to, from, line));
            chains.back().end = points.size();
        }
        wasLeft = left;
    }
}

cTMRingBuilder::CutPoint cTMRingBuilder::AddCutPoint(SYS_Point outside, SYS_Point inside, const cTMLine& line)
{
    // Taken from the edge's smaller end, the point is the same whichever way the ring runs.
    points.push_back(LineIntersectionPoint(cTMSegment{outside, inside}.Ordered().Line(), line));

    const cTMVector edge = cTMVector::Between(outside, inside);
    // One end is left of the line and the other is not, so the cross product is not zero. For
    // direction (1,0), edge (4,4) leans 1 and the steeper (1,4) leans 0.25.
    const double lean = line.direction.Dot(edge) / line.direction.Cross(edge);
    return {line.Along(outside) - line.Across(outside) * lean, lean, chains.size() - 1};
}

void cTMRingBuilder::BuildRings(cTMPolygonSet& output)
{
    // Exits and entries alternate along the line. Ordering each kind by itself pairs them rightly even where
    // an outline touches itself and an exit falls on an entry.
    std::sort(entries.begin(), entries.end());
    std::sort(exits.begin(), exits.end());
    // With exits at 0 and 6 and entries at 4 and 10, the chain that leaves at 0 goes on with the
    // one that enters at 4, and 6 with 10.
    for (std::size_t i = 0; i < exits.size(); ++i)
        chains[exits[i].chain].next = entries[i].chain;

    for (Chain& first : chains)
    {
        if (first.visited)
            continue;
        // Each chain is the `next` of exactly one other or of itself, so the walk comes back to
        // `first` and ends there.
        for (Chain* chain = &first; !chain->visited; chain = &chains[chain->next])
        {
            chain->visited = true;
            output.AddPoints({points.data() + chain->begin, chain->end - chain->begin});
        }
        output.CloseOrientedRing();
    }
}
