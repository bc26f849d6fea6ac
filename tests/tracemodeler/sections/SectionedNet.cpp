/*
 * Models one net of a test board and prints the result as short texts that a test can compare. The
 * constructor fills the context and builds the sections once; after that the public methods walk
 * the context with cursors, and the private ones turn segment and strip indices into net names.
 * The free functions at the top format lengths in millimetres.
 */
#include "SectionedNet.h"

#include <algorithm>

namespace
{

std::string Number(double value)
{
    // Three decimals are kept, so the noise of unit conversion does not reach the texts: 0.12345
    // gives 123 / 1000 and prints as 0.123.
    return Format("%g", RoundToInt(value * 1000) / 1000.0);
}

std::string Millimetres(double first, double second)
{
    return Number(first / Mm(1)) + ", " + Number(second / Mm(1));
}

std::string Band(double offset, double width)
{
    // An offset of -0.5 mm and a width of 3 mm give "[-2, 1]".
    return "[" + Millimetres(offset - width / 2, offset + width / 2) + "]";
}

std::string Range(cTMRange range)
{
    return Number(range.start) + ".." + Number(range.end);
}

std::string Ends(const cTMSegment& piece)
{
    return "(" + Millimetres(piece.start.x, piece.start.y) + ")-(" + Millimetres(piece.end.x, piece.end.y) + ")";
}

} // namespace

SectionedNet::SectionedNet(Board source, const std::string& net, const Settings& settings)
    : board(std::move(source)), provider(SDB::GetDefaultDB())
{
    context.provider = &provider;
    context.tenthMil = context.MilsToDBUnits(0.1);
    context.areaDistance = Mm(2);
    context.couplingDistance = Mm(1);
    // Both limits are in metres, which makes them 0.25 mm.
    context.minCouplingLength = context.minAreaLength = 0.00025;
    context.verticalLayers = 100;
    context.horizontalNeighbours = 10;
    context.maxCoupled = 25;
    context.noAreas = context.noNonParallel = context.mergeAdjacent = false;
    context.diffPairs = true;
    // Runs after the defaults, so it can replace them, and before the build that uses them. An
    // empty function would throw if it were called.
    if (settings)
        settings(context);
    context.BuildSections(provider.GetElecNet(PathOfNet(net)));
}

std::string SectionedNet::NetOfSegment(int segment)
{
    return cTMSegmentRef(context, segment).GetTrace().GetNet().GetNamePtr();
}

std::string SectionedNet::NetOfStrip(int strip)
{
    const ODB_DRCMetalArea area = cTMStripRef(context, strip).GetAreaHandle();
    return area ? provider.GetElecNetName(provider.GetElecNet(area)) : "plane";
}

SectionedNet::Texts SectionedNet::Strips(int segment)
{
    Texts texts;
    // The segment cursor is made anew on each pass, so `strip` alone carries the position.
    for (cTMStripRef strip(context); cTMSegmentRef(context, segment).NextStrip(strip);)
    {
        texts.push_back(NetOfStrip(strip.GetIndex()) + Format(" L%d ", strip.GetLayer()) +
                        Range({strip.GetStart(), strip.GetEnd()}) + " " + Band(strip.GetOffset(), strip.GetWidth()));
    }
    return texts;
}

SectionedNet::Texts SectionedNet::Couplings(int segment)
{
    return Describe(cTMSegmentRef(context, segment).GetCouplings());
}

SectionedNet::Texts SectionedNet::Partners(int segment)
{
    return Describe(cTMSegmentRef(context, segment).GetDiffPartners());
}

SectionedNet::Texts SectionedNet::Describe(std::span<const cTMCoupling> entries)
{
    Texts texts;
    for (const cTMCoupling& entry : entries)
        texts.push_back(NetOfSegment(entry.segment) + " " + Range(entry.range));
    return texts;
}

SectionedNet::Texts SectionedNet::Sections()
{
    Texts texts;
    for (cTMSectionRef section(context); section.Next();)
        texts.push_back(Describe(section));
    return texts;
}

std::string SectionedNet::Describe(const cTMSectionRef& section)
{
    std::vector<cTMLinkRef> links;
    for (cTMLinkRef link(context); section.NextLink(link);)
        links.push_back(link);
    // Sorting by this key gives a text that does not depend on the order in which the section
    // links its parts.
    const auto key = [](const cTMLinkRef& link) {
        return std::tuple(link.GetKind(), link.GetSegment().GetIndex(), link.GetLayer(), link.GetStart());
    };
    std::sort(links.begin(), links.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });

    // The first piece in sorted order is the line from which the strips' offsets are measured.
    // front() needs at least one link, so a section is taken to have one.
    const cTMSegment first = links.front().GetPoints().Ordered();
    std::string text;
    for (const cTMLinkRef& link : links)
    {
        text += text.empty() ? "" : " | ";
        if (link.GetKind() == LINK_SEGMENT)
            text += NetOfSegment(link.GetTarget()) + " " + Ends(link.GetPoints().Ordered());
        else
            text += NetOfStrip(link.GetTarget()) + " " +
                    Band(DistanceToLine(link.GetStart(), first.start, first.end), link.GetStrip().GetWidth());
    }
    return text;
}
