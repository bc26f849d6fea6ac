/*
 * Lists what the rules found on a board and compares two such lists, one from the board as given
 * and one from the same board moved, turned or mirrored. Findings pair up when their keys agree
 * and their positions, brought onto the placed board, are close enough. What stays unpaired is
 * reported in the coordinates of the board as given, so that both sides of a difference can be
 * looked up in one drawing.
 */
#include "support/SameFindings.h"

#include "host/Ranges.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <tuple>

namespace
{

// Holds references into the finding, which must outlive the key. The position stays out because it
// is compared by distance, not for equality.
auto KeyOf(const RuleFinding& finding)
{
    return std::tie(finding.rule, finding.isValidation, finding.type, finding.net);
}

// Serves errors and validation errors alike. The position starts empty, and the caller fills it in
// where the finding has one.
template <class Handle>
RuleFinding Describe(const ODB_DRCRule& rule, const Handle& finding, bool isValidation)
{
    return {rule.GetNamePtr(), isValidation, finding.GetType(), finding.GetNet().GetNamePtr(), std::nullopt};
}

struct Match
{
    double distance = 0;
    std::size_t given = 0;
    std::size_t placed = 0;
};

// Where a point of the placed board lies on the board as given.
SYS_Point TakeBack(SYS_Point point, const Placement& placement)
{
    // Undoes the shift, then the turn, then the mirroring. For a turn of 90 degrees and an offset
    // of (10, 0) mm, the point (10, 5) becomes (0, 5) and then (5, 0); on a mirrored board it
    // becomes (-5, 0).
    const double radians = -placement.degrees * std::numbers::pi / 180;
    const double x = point.x - Mm(placement.offset.x);
    const double y = point.y - Mm(placement.offset.y);
    const double turnedX = x * std::cos(radians) - y * std::sin(radians);
    return {static_cast<int>(std::lround(placement.mirrored ? -turnedX : turnedX)),
            static_cast<int>(std::lround(x * std::sin(radians) + y * std::cos(radians)))};
}

// Gives -1 when just one of the two has a position, which the caller refuses as a match. When
// neither has one the distance is 0, and the key alone decides.
double DistanceOf(const RuleFinding& given, const RuleFinding& placed, const Placement& placement)
{
    if (!given.position || !placed.position)
        return given.position || placed.position ? -1 : 0;
    return Distance(placement.Apply(*given.position), *placed.position);
}

} // namespace

std::ostream& operator<<(std::ostream& stream, const RuleFinding& finding)
{
    stream << finding.rule << (finding.isValidation ? " validation type " : " type ") << finding.type << " on "
           << finding.net;
    // Printed in millimetres.
    if (finding.position)
        stream << " at (" << 1000 * ToMeters(finding.position->x) << ", " << 1000 * ToMeters(finding.position->y)
               << ")";
    return stream;
}

std::ostream& operator<<(std::ostream& stream, const FindingDifferences& differences)
{
    for (const RuleFinding& finding : differences.lost)
        stream << "\n  only as given: " << finding;
    for (const RuleFinding& finding : differences.gained)
        stream << "\n  only when placed: " << finding;
    return stream;
}

RuleFindings FindingsOfEveryRule()
{
    RuleFindings findings;
    for (ODB_DRCRule rule : All<ODB_DRCRule>())
    {
        for (ODB_DRCValidationError problem : ValidationErrorsOf(rule))
            findings.push_back(Describe(rule, problem, true));
        for (ODB_DRCError error : ErrorsOf(rule))
        {
            findings.push_back(Describe(rule, error, false));
            if (error.IsPositioned())
                findings.back().position = error.GetPosition();
        }
    }
    return findings;
}

std::vector<NamedPlacement> Orientations()
{
    std::vector<NamedPlacement> orientations;
    // Each axis is held to the limit by itself, so a move of 200 mm along both still counts.
    for (const NamedPlacement& each : std::span(Placements()).subspan(1))
        if (std::abs(each.placement.offset.x) <= kFarthestMove && std::abs(each.placement.offset.y) <= kFarthestMove)
            orientations.push_back(each);
    return orientations;
}

// The closest pairs are matched first, each finding at most once.
FindingDifferences CompareFindings(const RuleFindings& asGiven, const RuleFindings& placed, const Placement& placement,
                                   int reach)
{
    std::vector<Match> matches;
    for (std::size_t i = 0; i < asGiven.size(); ++i)
    {
        for (std::size_t j = 0; j < placed.size(); ++j)
        {
            const double distance = DistanceOf(asGiven[i], placed[j], placement);
            // A finding may stand in several candidate pairs; the loop further down settles which
            // one counts.
            if (KeyOf(asGiven[i]) == KeyOf(placed[j]) && distance >= 0 && distance <= reach)
                matches.push_back({distance, i, j});
        }
    }
    // Given findings at 0 and 10, placed ones at 1 and 9 and a reach of 20 make four candidates.
    // The two of distance 1 come first and use up all the findings, so the two of distance 9 are
    // passed over. Pairs of equal distance keep the order of the lists, which makes the result
    // repeatable.
    std::ranges::stable_sort(matches, {}, &Match::distance);

    std::vector<bool> isGivenMatched(asGiven.size());
    std::vector<bool> isPlacedMatched(placed.size());
    for (const Match& match : matches)
    {
        if (!isGivenMatched[match.given] && !isPlacedMatched[match.placed])
            isGivenMatched[match.given] = isPlacedMatched[match.placed] = true;
    }

    FindingDifferences differences;
    for (std::size_t i = 0; i < asGiven.size(); ++i)
        if (!isGivenMatched[i])
            differences.lost.push_back(asGiven[i]);
    for (std::size_t j = 0; j < placed.size(); ++j)
    {
        if (isPlacedMatched[j])
            continue;
        differences.gained.push_back(placed[j]);
        if (placed[j].position)
            differences.gained.back().position = TakeBack(*placed[j].position, placement);
    }
    return differences;
}
