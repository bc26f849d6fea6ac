/*
 * Lets the modelling steps walk and read the context's tables without handling raw indexes. A
 * cursor holds a context pointer and an index, so it is cheap to copy and stays usable when a
 * table grows, unlike a reference or span into that table. Cursors lead to one another: a section
 * steps through its links, a link gives its segment or strip, and a segment gives its e-net,
 * strips and couplings. The accessors that read a record do not check the index in general, so
 * test the cursor first where it may refer to nothing.
 */
#pragma once

#include "tracemodeler/context/Context.h"

#include <cmath>
#include <iterator>
#include <span>

// An index into one table of a context. A new cursor refers to nothing; stepping moves it to the first record,
// and back to nothing after the last:
//
//     for (cTMSectionRef section(context); section.Next();)
//         for (cTMLinkRef link(context); section.NextLink(link);)
class cTMCursor
{
public:
    explicit cTMCursor(cTMContext& context, int index = kNoIndex) : context(&context), index(index) {}

    int GetIndex() const { return index; }
    explicit operator bool() const { return index >= 0; }

protected:
    // Because kNoIndex is -1, adding one to an empty cursor gives record 0. With `end` 2 the index
    // goes -1, 0, 1, -1; with `end` 0 it stays at -1. A further step after the end starts again
    // from the first record.
    bool StepBelow(std::ptrdiff_t end)
    {
        index = index + 1 < end ? index + 1 : kNoIndex;
        return index >= 0;
    }

    cTMContext* context;
    int index;
};

class cTMENetRef : public cTMCursor
{
public:
    using cTMCursor::cTMCursor;

    bool Next() { return StepBelow(std::ssize(context->eNets)); }

    bool Find(const ODB_DRCENet& handle)
    {
        index = context->FindENet(handle);
        return index >= 0;
    }

    // Relies on the own e-nets being the first in the table. Until their count is set it is -1,
    // and no e-net passes for an own one.
    bool IsOwn() const { return index >= 0 && index < context->ownENetCount; }
    ODB_DRCENet GetHandle() const { return index < 0 ? ODB_DRCENet() : context->eNets[index]; }
    bool HasTwin() const { return index >= 0 && context->eNetTwins[index].IsValid(); }

    // Nothing unless the twin is listed.
    cTMENetRef GetTwin() const
    {
        // Starts out empty and stays so without a twin. A valid twin handle that is not in the
        // table also ends as an empty cursor, because Find then stores kNoIndex.
        cTMENetRef twin(*context);
        if (HasTwin())
            twin.Find(context->eNetTwins[index]);
        return twin;
    }
};

class cTMStripRef : public cTMCursor
{
public:
    using cTMCursor::cTMCursor;

    // Also moves this cursor to the new strip, which CopyWithWidth relies on when it sets the
    // width right after.
    int Add(const cTMStripData& strip) { return index = context->NewStrip(strip); }

    double GetStart() const { return Data().range.start; }
    double GetEnd() const { return Data().range.end; }
    int GetLayer() const { return Data().layer; }
    int GetWidth() const { return Data().width; }
    // Writes to the shared record, so the width changes for each cross section that refers to this
    // strip. Use CopyWithWidth to change it for one section.
    void SetWidth(int width) const { Data().width = width; }
    int GetOffset() const { return Data().offset; }

    // Invalid for a plane layer without areas.
    ODB_DRCMetalArea GetAreaHandle() const
    {
        return Data().area < 0 ? ODB_DRCMetalArea() : context->areas[Data().area].handle;
    }

    // A new strip like this one, since a strip is shared by all the cross sections that it runs through.
    cTMStripRef CopyWithWidth(int width) const
    {
        cTMStripRef copy(*context);
        // The temporary keeps the argument apart from the vector that grows. The copy lands at the
        // end of the strip table, behind the rows that segStripStart encloses, so NextStrip does
        // not visit it once those rows are complete.
        copy.Add(cTMStripData(Data()));
        copy.SetWidth(width);
        return copy;
    }

private:
    cTMStripData& Data() const { return context->strips[index]; }
};

class cTMSegmentRef : public cTMCursor
{
public:
    using cTMCursor::cTMCursor;

    // Appends without looking for an equal segment; cTMContext::FindOrAddSegment is the call that
    // avoids duplicates.
    int Add(const cTMSegmentData& segment)
    {
        index = static_cast<int>(context->segments.size());
        context->segments.push_back(segment);
        return index;
    }

    bool Next() { return StepBelow(std::ssize(context->segments)); }
    // Ends at the last own segment, which works because own segments precede the neighbours' in
    // the table.
    bool NextOwn() { return StepBelow(context->ownSegmentCount); }

    bool IsOwn() const { return index < context->ownSegmentCount; }
    ODB_DRCPath GetTrace() const { return Data().trace; }
    cTMENetRef GetENet() const { return cTMENetRef(*context, Data().eNet); }
    int GetLayer() const { return Data().layer; }
    int GetWidth() const { return Data().width; }

    cTMSegment GetPoints() const { return Data().points; }
    SYS_Point GetStart() const { return Data().points.start; }
    SYS_Point GetEnd() const { return Data().points.end; }
    SYS_Point PointAt(double t) const { return PointAtParam(GetStart(), GetEnd(), t); }
    double GetLength() const { return Data().points.Length(); }

    // In radians.
    double GetAngle() const
    {
        const cTMVector direction = Data().points.Direction();
        // Depends on which end point comes first: swapping the ends turns the result by half a
        // turn.
        return std::atan2(direction.y, direction.x);
    }

    // Of an own segment only.
    bool NextStrip(cTMStripRef& strip) const
    {
        // An empty `strip` means start at the segment's first row. With start entries 4 and 6 the
        // calls give strips 4 and 5, then nothing; with equal entries the first call already gives
        // nothing.
        const int next = strip ? strip.GetIndex() + 1 : context->segStripStart[index];
        strip = cTMStripRef(*context, next < context->segStripStart[index + 1] ? next : kNoIndex);
        return static_cast<bool>(strip);
    }

    // Of an own segment only.
    std::span<const cTMCoupling> GetCouplings() const { return Rows(context->couplings, context->cplStart); }
    std::span<const cTMCoupling> GetDiffPartners() const { return Rows(context->diffPartners, context->diffStart); }

private:
    const cTMSegmentData& Data() const { return context->segments[index]; }

    std::span<const cTMCoupling> Rows(std::span<const cTMCoupling> rows, const std::vector<int>& starts) const
    {
        // Equal start entries give an empty span. The start table must already hold the entry
        // after this segment, and the span must not be kept while rows are being added, since
        // growth can move them.
        return rows.subspan(starts[index], starts[index + 1] - starts[index]);
    }
};

class cTMLinkRef : public cTMCursor
{
public:
    using cTMCursor::cTMCursor;

    // The new link goes to the front of the section's chain.
    int Add(int section, int target, eTMLinkKind kind, cTMSegment points)
    {
        // Must come first, because Data() reads `index`. The assignment below replaces all fields,
        // which matters for a reused link that still carries its old `next`.
        index = context->NewLink();
        Data() = {kind, target, context->sections[section].head, points};
        // The head moves last, after the new link has taken the old head as its `next`. A section
        // therefore lists its links in the reverse of the order in which they were added.
        return context->sections[section].head = index;
    }

    eTMLinkKind GetKind() const { return Data().kind; }
    int GetTarget() const { return Data().target; }
    cTMSegment GetPoints() const { return Data().points; }
    SYS_Point GetStart() const { return Data().points.start; }
    SYS_Point GetEnd() const { return Data().points.end; }
    void SetPoints(const cTMSegment& points) const { Data().points = points; }

    // Nothing for a link of the other kind.
    cTMSegmentRef GetSegment() const { return cTMSegmentRef(*context, TargetIf(LINK_SEGMENT)); }
    cTMStripRef GetStrip() const { return cTMStripRef(*context, TargetIf(LINK_STRIP)); }

    int GetLayer() const { return GetKind() == LINK_SEGMENT ? GetSegment().GetLayer() : GetStrip().GetLayer(); }

private:
    cTMLinkData& Data() const { return context->links[index]; }
    // The kind decides which table `target` indexes. Giving kNoIndex for the other kind yields an
    // empty cursor instead of an unrelated record with the same number.
    int TargetIf(eTMLinkKind kind) const { return GetKind() == kind ? GetTarget() : kNoIndex; }
};

class cTMSectionRef : public cTMCursor
{
public:
    using cTMCursor::cTMCursor;

    // Passes over free sections.
    bool Next()
    {
        // A section without links counts as free, so one fresh from NewSection is passed over
        // until its first link is added.
        while (StepBelow(std::ssize(context->sections)))
        {
            if (Data().head != kNoIndex)
                return true;
        }
        return false;
    }

    bool NextLink(cTMLinkRef& link) const
    {
        // The step reads `next` from the current link. Do not free the section during the walk:
        // its last link would then lead on into the free list.
        link = cTMLinkRef(*context, link ? context->links[link.GetIndex()].next : Data().head);
        return static_cast<bool>(link);
    }

    int GetLinkCount() const
    {
        // Counted by walking the chain, as no total is stored; keep the result when it is needed
        // repeatedly.
        int count = 0;
        for (cTMLinkRef link(*context); NextLink(link);)
            ++count;
        return count;
    }

    // In metres.
    double GetLength() const { return Data().length; }

private:
    const cTMSectionData& Data() const { return context->sections[index]; }
};
