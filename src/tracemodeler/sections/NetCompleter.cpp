/*
 * Completes the cross sections of the e-nets that are not own. CompleteNeighbourNets first
 * collects the stretches that already lie in sections, then takes these e-nets one by one: it
 * fills the gaps along their coupled segments and adds the segments not yet listed. Each section
 * made here holds a single segment link and no strips.
 */
#include "tracemodeler/sections/NetCompleter.h"

#include "tracemodeler/context/Cursors.h"

#include <algorithm>
#include <iterator>

namespace
{

void AddLoneSection(cTMContext& context, int segment, const cTMSegment& points)
{
    cTMLinkRef(context).Add(context.NewSection(), segment, LINK_SEGMENT, points);
}

// For each segment, the stretches of it that lie in cross sections.
std::vector<std::vector<cTMSegment>> CollectPieces(cTMContext& context)
{
    // Sized by the segments present now. Those that a cTMNetCompleter adds later have no entry and
    // need none, since each gets a section over its full length.
    std::vector<std::vector<cTMSegment>> pieces(context.segments.size());
    for (cTMSectionRef section(context); section.Next();)
    {
        for (cTMLinkRef link(context); section.NextLink(link);)
        {
            if (link.GetKind() == LINK_SEGMENT)
                pieces[link.GetTarget()].push_back(link.GetPoints());
        }
    }
    return pieces;
}

} // namespace

void FillSectionGaps(cTMContext& context, int segment, std::vector<cTMSegment> pieces)
{
    const cTMSegment whole = context.segments[segment].points;
    const cTMLine line = whole.Line();
    for (cTMSegment& piece : pieces)
    {
        // The gap search walks from the segment's start to its end, so a piece that runs the other
        // way is turned first.
        if (line.Along(piece.start) > line.Along(piece.end))
            std::swap(piece.start, piece.end);
    }
    std::stable_sort(pieces.begin(), pieces.end(), [&](const cTMSegment& a, const cTMSegment& b) {
        return line.Along(a.start) < line.Along(b.start);
    });

    // Half a unit of length as a fraction of the segment, so that rounding makes no sliver
    // sections. At length 100 the limit is 0.005, and pieces from 20 to 50 and 50 to 80 leave the
    // gaps 0 to 20 and 80 to 100.
    const double halfUnit = 0.5 / whole.Length();
    SYS_Point covered = whole.start;
    for (const cTMSegment& piece : pieces)
    {
        if (line.ParamOf(piece.start) - line.ParamOf(covered) > halfUnit)
            AddLoneSection(context, segment, {covered, piece.start});
        covered = piece.end;
    }
    // Without pieces `covered` is still the start, and the whole segment becomes one section.
    if (std::abs(line.ParamOf(covered) - 1) > halfUnit)
        AddLoneSection(context, segment, {covered, whole.end});
}

cTMNetCompleter::cTMNetCompleter(cTMContext& context, int eNet, std::span<const int> coupledSegments)
    : context(context), firstNewSegment(static_cast<int>(context.segments.size()))
{
    for (const int index : coupledSegments)
        listed.emplace(context.segments[index].layer, context.segments[index].points.Ordered());
    AddMissingSegments(eNet);
    AddSectionsForNewSegments();
}

void cTMNetCompleter::AddMissingSegments(int eNet)
{
    for (const cTMSegmentData& segment : context.ReadSegments(eNet))
    {
        if (!listed.contains({segment.layer, segment.points}))
            cTMSegmentRef(context).Add(segment);
    }
}

void cTMNetCompleter::AddSectionsForNewSegments()
{
    // The constructor notes firstNewSegment before it adds anything; the cursor starts one earlier
    // because Next moves on first.
    for (cTMSegmentRef segment(context, firstNewSegment - 1); segment.Next();)
        AddLoneSection(context, segment.GetIndex(), segment.GetPoints());
}

void CompleteNeighbourNets(cTMContext& context)
{
    if (context.ownENetCount == std::ssize(context.eNets))
        return;
    std::vector<std::vector<cTMSegment>> pieces = CollectPieces(context);
    std::vector<std::vector<int>> segmentsOfENet(context.eNets.size());
    for (int segment = context.ownSegmentCount; segment < context.coupledSegmentCount; ++segment)
        segmentsOfENet[context.segments[segment].eNet].push_back(segment);

    for (int eNet = context.ownENetCount; eNet < std::ssize(context.eNets); ++eNet)
    {
        // A segment has one e-net and so is listed once, which lets its pieces be moved out.
        for (const int segment : segmentsOfENet[eNet])
            FillSectionGaps(context, segment, std::move(pieces[segment]));
        const cTMNetCompleter completer(context, eNet, segmentsOfENet[eNet]);
    }
}
