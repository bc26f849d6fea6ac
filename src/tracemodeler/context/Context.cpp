/*
 * Hands out indexes into the context's tables and looks records up again by value. Links are the
 * one kind of record that is reused: FreeSection gives a whole chain to a free list, and NewLink
 * takes from the front of that list before it lets the table grow. FindOrAddSegment avoids a
 * second entry for a segment through a map that catches up with the table on each search.
 */
#include "tracemodeler/context/Context.h"

#include <algorithm>
#include <iterator>

namespace
{

template <class Record>
int Append(std::vector<Record>& records, const Record& record)
{
    records.push_back(record);
    return static_cast<int>(records.size()) - 1;
}

} // namespace

int cTMContext::AddENet(const ODB_DRCENet& eNet)
{
    // Pushed together with the e-net so that eNetTwins[i] belongs to eNets[i]; a push to one table
    // alone would shift the later pairs.
    eNetTwins.push_back(provider->GetDiffTwinENet(eNet));
    return Append(eNets, eNet);
}

std::vector<cTMSegmentData> cTMContext::ReadSegments(int eNet) const
{
    std::vector<cTMSegmentData> found;
    for (const ODB_DRCPath& trace : provider->GetENetTraces(eNets[eNet]))
    {
        const int layer = provider->GetTraceLayer(trace);
        const int width = provider->GetTraceWidthInDBUnits(trace);
        for (const auto& [first, second] : provider->GetTraceSegments(trace))
            found.push_back({eNet, trace, layer, width, cTMSegment{first, second}.Ordered()});
    }
    return found;
}

int cTMContext::NewSection()
{
    return Append(sections, {});
}

int cTMContext::NewArea(const cTMAreaData& area)
{
    return Append(areas, area);
}

int cTMContext::NewStrip(const cTMStripData& strip)
{
    return Append(strips, strip);
}

int cTMContext::NewLink()
{
    if (freeLink == kNoIndex)
        return Append(links, {});
    // The old `next` of a reused link is the new front of the free list, so it must be read before
    // the caller overwrites the link.
    const int link = freeLink;
    freeLink = links[link].next;
    return link;
}

void cTMContext::FreeSection(int section)
{
    const int head = sections[section].head;
    if (head == kNoIndex)
        return;
    // The chain is spliced in whole, and just its last link is rewritten. An empty section has
    // returned by now, so a second call for the same section does nothing.
    int last = head;
    while (links[last].next != kNoIndex)
        last = links[last].next;
    links[last].next = freeLink;
    freeLink = head;
    sections[section].head = kNoIndex;
}

int cTMContext::FindSegment(const ODB_DRCPath& trace, int layer, const cTMSegment& points)
{
    // Takes in the segments appended since the last search, however they were added. try_emplace
    // leaves an existing key alone, so duplicates resolve to the lowest index. Points, layer or
    // trace of an indexed segment must not change, as its key would stay the old one.
    for (; indexedSegmentCount < std::ssize(segments); ++indexedSegmentCount)
    {
        const cTMSegmentData& segment = segments[indexedSegmentCount];
        segmentIndex.try_emplace({segment.trace.GetKey(), segment.layer, segment.points.Ordered()},
                                 indexedSegmentCount);
    }
    const auto found = segmentIndex.find({trace.GetKey(), layer, points.Ordered()});
    return found == segmentIndex.end() ? kNoIndex : found->second;
}

int cTMContext::FindOrAddSegment(const cTMSegmentData& segment)
{
    const int found = FindSegment(segment.trace, segment.layer, segment.points);
    return found != kNoIndex ? found : Append(segments, segment);
}

int cTMContext::FindENet(const ODB_DRCENet& eNet) const
{
    const auto found = std::find(eNets.begin(), eNets.end(), eNet);
    return found == eNets.end() ? kNoIndex : static_cast<int>(found - eNets.begin());
}

int cTMContext::MilsToDBUnits(double mils) const
{
    return provider->MetersToDBUnits(mils * kMetersPerMil);
}

int cTMContext::GetWindowStart(int layer) const
{
    // Limits the step before subtracting, so a huge `verticalLayers` cannot overflow. With layer
    // 3, first layer 1 and 5 vertical layers, the step is min(5, 2) = 2 and the window starts at
    // 1.
    return layer - std::min(verticalLayers, layer - firstLayer);
}

int cTMContext::GetWindowEnd(int layer) const
{
    return layer + std::min(verticalLayers, lastLayer - layer);
}
