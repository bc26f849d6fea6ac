/*
 * Turns what a rule has reported into plain Finding values and offers the means to compare them,
 * also on boards that were moved. RunRule joins the steps: it sets up a rule, runs it twice and
 * returns the findings. These are copies, so they can be held against those of a later run.
 */
#include "RuleRun.h"

#include "host/Ranges.h"

namespace
{

template <class Handle>
Finding Describe(const Handle& finding, std::optional<SYS_Point> position)
{
    return {finding.GetType(), finding.GetNet().GetNamePtr(), position, finding.GetNamePtr(),
            finding.GetNetClass().GetNamePtr()};
}

MATCHER_P2(IsNear, expected, reach, "is near " + testing::PrintToString(expected))
{
    // Description and net class do not count. An expected finding without a position matches one
    // anywhere, and one with a position needs a position at most `reach` away.
    if (arg.type != expected.type || arg.net != expected.net)
        return false;
    return !expected.position || (arg.position && Distance(*arg.position, *expected.position) <= reach);
}

} // namespace

std::ostream& operator<<(std::ostream& stream, const Finding& finding)
{
    stream << "type " << finding.type << " on " << finding.net;
    if (finding.position)
        stream << " at (" << 1000 * ToMeters(finding.position->x) << ", " << 1000 * ToMeters(finding.position->y)
               << ")";
    return stream << " " << finding.description;
}

Findings FindingsOf(const ODB_DRCRule& rule)
{
    Findings findings;
    for (ODB_DRCValidationError problem : ValidationErrorsOf(rule))
        findings.push_back(Describe(problem, std::nullopt));
    for (ODB_DRCError error : ErrorsOf(rule))
        findings.push_back(Describe(error, error.IsPositioned() ? std::optional(error.GetPosition()) : std::nullopt));
    return findings;
}

std::vector<std::string> DescriptionsOf(const ODB_DRCRule& rule)
{
    std::vector<std::string> descriptions;
    for (const Finding& finding : FindingsOf(rule))
        descriptions.push_back(finding.description);
    return descriptions;
}

testing::Matcher<const Findings&> FindingsNear(const Findings& expected, int reach)
{
    std::vector<testing::Matcher<const Finding&>> matchers;
    for (const Finding& finding : expected)
        matchers.push_back(IsNear(finding, reach));
    // Findings are paired one to one, so a surplus one fails the match just as a missing one does.
    // The matchers hold copies and can outlive `expected`.
    return testing::UnorderedElementsAreArray(matchers);
}

Findings Placed(Findings findings, const Placement& placement)
{
    for (Finding& finding : findings)
        if (finding.position)
            finding.position = placement.Apply(*finding.position);
    return findings;
}

Board WithFarVias(Board board)
{
    const auto isMetal = std::mem_fn(&BoardLayer::IsMetal);
    const int top = static_cast<int>(std::ranges::find_if(board.layers, isMetal) - board.layers.begin());
    // Counted from the back: with the last metal at index 4 of 5 layers the difference is 5, and
    // less 1 it is 4.
    const int bottom =
        static_cast<int>(board.layers.rend() - std::find_if(board.layers.rbegin(), board.layers.rend(), isMetal)) - 1;
    // Asks whether there is a voltage, not how high it is, since ground is a supply of 0 V.
    const auto isSupply = [](const BoardNet& net) { return net.voltage.has_value(); };
    const int net = static_cast<int>(std::ranges::find_if(board.nets, isSupply) - board.nets.begin());
    for (const MmPoint corner : {MmPoint{700, 700}, MmPoint{-700, -700}})
        board.vias.push_back({{net, corner, top, bottom, Mm(0.3)}, Mm(0.6)});
    return board;
}

void RuleRun::Hear(const std::string& event)
{
    // Recorded before the callback, which may throw. OnEnd does not come through here, so onEvent
    // never hears "end".
    events.push_back(event);
    if (onEvent)
        onEvent(event);
}

Findings RunRule(const Board& board, eDRCRuleType type)
{
    RuleRun run(board);
    const ODB_DRCRule rule = run.AddRule(type);
    for (ODB_DRCNet net : All<ODB_DRCNet>())
        if (!net.IsPowerSupply())
            rule.IncludeNet(net);

    run.Run();
    const Findings findings = FindingsOf(rule);
    run.Run();
    // Compares each field and the order, so findings that pile up or change places between runs
    // show here.
    EXPECT_EQ(FindingsOf(rule), findings) << "on the second run";
    return findings;
}
