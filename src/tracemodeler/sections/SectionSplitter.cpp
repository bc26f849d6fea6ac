#include "tracemodeler/sections/SectionSplitter.h"

#include <algorithm>

namespace
{

// A strip that falls short of the area distance by no more than this counts as reaching it.
constexpr int kFullWidthSlack = 10;

} // namespace

void cTMSectionSplitter::Run()
{
    const int count = static_cast<int>(context.sections.size());
    for (int section = 0; section < count; ++section)
    {
        if (context.sections[section].head == kNoIndex)
            freeSections.push_back(section);
        else if (context.sections[section].length < context.minCouplingLength && !IsSliceOfCoupledPair(section))
            SplitSection(section);
    }
}

bool cTMSectionSplitter::IsSliceOfCoupledPair(int section) const
{
    if (!context.diffPairs || context.ownENetCount < 2)
        return false;
    std::vector<cTMSegmentData> own;
    for (cTMLinkRef link(context); cTMSectionRef(context, section).NextLink(link);)
    {
        if (link.GetKind() == LINK_SEGMENT && link.GetSegment().IsOwn())
            own.push_back(context.segments[link.GetTarget()]);
    }
    return std::ranges::any_of(own, [&](const cTMSegmentData& a) {
        return std::ranges::any_of(own, [&](const cTMSegmentData& b) {
            return a.eNet < b.eNet && ToMeters(FacingLength(a.points, b.points)) >= context.minCouplingLength;
        });
    });
}

void cTMSectionSplitter::SplitSection(int section)
{
    pieces.clear();
    stripLinks.clear();
    for (cTMLinkRef link(context); cTMSectionRef(context, section).NextLink(link);)
        (link.GetKind() == LINK_SEGMENT ? pieces : stripLinks).push_back(context.links[link.GetIndex()]);
    context.FreeSection(section);

    for (const cTMLinkData& piece : pieces)
    {
        const int part = TakeSection();
        context.sections[part].length = context.sections[section].length;
        cTMLinkRef(context).Add(part, piece.target, LINK_SEGMENT, piece.points);
        if (!cTMSegmentRef(context, piece.target).IsOwn())
            continue;
        for (const cTMLinkData& stripLink : stripLinks)
            FitStripLink(stripLink, piece, part);
    }
    freeSections.push_back(section);
}

int cTMSectionSplitter::TakeSection()
{
    if (freeSections.empty())
        return context.NewSection();
    const int section = freeSections.back();
    freeSections.pop_back();
    return section;
}

// Adds a copy of the strip link, laid along the piece, to the section. A strip that fills half the band beside
// the piece stands for all of it; a narrower one is kept as it is, since over a hole it carries the return current.
// One that reaches from the piece's centre line to the edge of the band fills half of it, though measured from a
// slanted piece it may come a fraction of a unit short.
void cTMSectionSplitter::FitStripLink(const cTMLinkData& stripLink, const cTMLinkData& piece, int section)
{
    cTMStripRef strip(context, stripLink.target);
    const double reach = context.areaDistance;
    const SYS_Point middle = Centroid(stripLink.points.start, stripLink.points.end);
    double offset = DistanceToLine(middle, piece.points.start, piece.points.end);
    const double low = std::max(offset - strip.GetWidth() / 2.0, -reach);
    const double high = std::min(offset + strip.GetWidth() / 2.0, reach);

    if (high - low >= reach - kFullWidthSlack)
    {
        const bool fillsBand = low <= kFullWidthSlack - reach && high >= reach - kFullWidthSlack;
        offset = fillsBand ? 0 : (low + high) / 2;
        strip = strip.CopyWithWidth(TruncateToInt(2 * reach));
    }
    cTMLinkRef(context).Add(section, strip.GetIndex(), LINK_STRIP,
                            piece.points.ShiftedLeft(piece.points.Direction(), offset));
}
