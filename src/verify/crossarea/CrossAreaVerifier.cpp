/*
 * Walks a net's route once for each side of its layer and turns each change in the copper it
 * passes over into an error. The rule's sizes are read into members first, then the nets are
 * checked one by one. For each net, a trace model and the marks for traces near antipads are built
 * once and serve both sides. Each side gets its own list of runs, which the cutout, gap and
 * outline searches work through in turn, each seeing what the one before left.
 */
#include "verify/crossarea/CrossAreaVerifier.h"

#include "host/Units.h"

CCrossAreaVerifier::eValidation CCrossAreaVerifier::Validate()
{
    if (!ValidateBoardAreas())
        return VALIDATION_STOPPED;
    SetPercent(30);
    ValidateClassNets();
    SetPercent(60);
    ValidateOwnNets();
    return VALIDATION_COMPLETE;
}

void CCrossAreaVerifier::Check()
{
    ReadParameters();
    CheckEachNet([this](const RuleNet& subject) { return CheckNet(subject); });
}

void CCrossAreaVerifier::ReadParameters()
{
    const auto resolved = ResolveParameters();
    const Rule& rule = GetWrapper();
    antiPadSize = rule.GetAntiPadSize();
    voidSize = rule.GetVoidSize();
    obstacleSize = rule.GetObstacleSize();
    referenceLength = rule.GetRefLength();
    gapWidth = rule.GetGapWidth();
}

// False means the path could not be loaded or the trace model not built; a net without any path
// counts as checked.
bool CCrossAreaVerifier::CheckNet(const RuleNet& subject) const
{
    const ODB_DRCNet& net = subject.net;
    if (!net.LoadNetPath_i())
        return false;
    if (net.GetPathCount() == 0)
        return true;

    SetPercent(10);
    const ODB_DRCNetGraph graph = BuildTraceModel(net.GetAssNet());
    if (!graph)
        return false;

    SetPercent(20);
    TraceMarks nearAntiPad(kNearAntiPad);
    SetPercent(30);
    MarkAntiPadTraces(net, graph, antiPadSize, nearAntiPad);
    SetPercent(40);
    CheckSide(subject, CollectRuns(net, graph, SIDE_TOP, nearAntiPad), SIDE_TOP);
    SetPercent(70);
    CheckSide(subject, CollectRuns(net, graph, SIDE_BOTTOM, nearAntiPad), SIDE_BOTTOM);
    return true;
}

void CCrossAreaVerifier::CheckSide(const RuleNet& subject, Runs runs, eSide side) const
{
    MergeIslands(runs, referenceLength, side);
    // The order matters, as the searches change the runs. A bridged cutout leaves one healed run,
    // even when nothing is reported: 5 mm, a 1 mm hole and 4 mm become 10 mm, and that length is
    // what the gap search holds against the reference length.
    for (const AreaCutoutCrossing& cutout : FindCutouts(runs, voidSize, obstacleSize, side))
        ReportCutout(cutout, subject);
    for (const AreaGapCrossing& gap : FindGaps(runs, gapWidth, referenceLength, side))
        ReportGap(gap, subject);
    // Gaps have used up their run ends and consumed the runs between, so one gap is not reported
    // again as two outlines.
    for (const AreaOutlineCrossing& outline : FindOutlines(runs))
        ReportOutline(outline, subject);
}

void CCrossAreaVerifier::ReportCutout(const AreaCutoutCrossing& cutout, const RuleNet& subject) const
{
    const ODB_DRCError error =
        MakeError(DRCERR_AREA_CUTOUT, Format("Net \"%s\" path crosses area cutout", subject.net.GetNamePtr()), subject);
    error.SetLayer(cutout.layerIndex, 0);
    error.SetArea(cutout.area, 0);
    error.SetPosition(Centroid(GetStepPosition(cutout.from), GetStepPosition(cutout.to)));
    Report(error);
}

void CCrossAreaVerifier::ReportGap(const AreaGapCrossing& gap, const RuleNet& subject) const
{
    const ODB_DRCError error = MakeError(
        DRCERR_AREA_GAP, Format("Net \"%s\" path crosses gap between areas", subject.net.GetNamePtr()), subject);
    error.SetLayer(gap.layerIndex, 0);
    error.SetArea(gap.areaLeft, 0);
    error.SetArea(gap.areaReached, 1);
    error.SetPosition(Centroid(GetStepPosition(gap.from), GetStepPosition(gap.to)));
    Report(error);
}

void CCrossAreaVerifier::ReportOutline(const AreaOutlineCrossing& outline, const RuleNet& subject) const
{
    // The blank at the end belongs to the text: stored findings and whatever reads them carry it.
    const ODB_DRCError error = MakeError(
        DRCERR_AREA_OUTLINE, Format("Net \"%s\" path crosses area outline ", subject.net.GetNamePtr()), subject);
    // Slot 0 is the run whose end was searched, slot 1 the run met there; an index below 0 means
    // no reference.
    for (const int index : {0, 1})
    {
        error.SetLayer(outline.referenceIndexes[index], index);
        error.SetArea(outline.areas[index], index);
    }
    error.SetPosition(GetStepPosition(outline.step));
    Report(error);
}
