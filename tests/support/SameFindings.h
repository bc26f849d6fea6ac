#pragma once

#include "support/BoardBuilder.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What a rule found, as far as a board put down another way must find it again.
struct RuleFinding
{
    std::string rule;
    bool isValidation = false;
    int type = 0;
    std::string net;
    std::optional<SYS_Point> position;
};

using RuleFindings = std::vector<RuleFinding>;

std::ostream& operator<<(std::ostream& stream, const RuleFinding& finding);

// Every rule's errors and validation errors in the default database.
RuleFindings FindingsOfEveryRule();

// A whole board may lie 250 mm from the origin. Moved no farther than this, it stays within the 700 mm of a board file.
constexpr double kFarthestMove = 200;

// The ways of putting a whole board down that the orientation check tries: every placement but the board as drawn
// and those that move it farther.
std::vector<NamedPlacement> Orientations();

// A finding of one list and one of the other are the same when their rule, kind, type and net agree and the first's
// position, put down with the board, lies within `reach` of the second's.
struct FindingDifferences
{
    // Both where they lie on the board as given.
    RuleFindings lost;
    RuleFindings gained;

    bool IsEmpty() const { return lost.empty() && gained.empty(); }
    std::size_t Count() const { return lost.size() + gained.size(); }
};

std::ostream& operator<<(std::ostream& stream, const FindingDifferences& differences);

FindingDifferences CompareFindings(const RuleFindings& asGiven, const RuleFindings& placed, const Placement& placement,
                                   int reach);
