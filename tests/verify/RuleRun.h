#pragma once

#include "support/BoardBuilder.h"
#include "support/OpenModule.h"
#include "verify/RunEngine.h"

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

constexpr int operator""_mm(long double millimetres)
{
    return Mm(static_cast<double>(millimetres));
}

// An error or a validation error.
struct Finding
{
    int type = 0;
    std::string net;
    std::optional<SYS_Point> position;
    std::string description;
    std::string netClass;

    bool operator==(const Finding&) const = default;
};

using Findings = std::vector<Finding>;

std::ostream& operator<<(std::ostream& stream, const Finding& finding);

// Validation errors first.
Findings FindingsOf(const ODB_DRCRule& rule);
std::vector<std::string> DescriptionsOf(const ODB_DRCRule& rule);

// The same types on the same nets, in any order, each within reach of the expected position if that has one.
testing::Matcher<const Findings&> FindingsNear(const Findings& expected, int reach);

Findings Placed(Findings findings, const Placement& placement);

// With a via of its first supply net, which it must have, near each of two far corners of the coordinates, which must
// not change its findings either.
Board WithFarVias(Board board);

// A module with the run engine at work on it.
class RuleRun : public OpenModule, private IDRCRunListener
{
public:
    using OpenModule::OpenModule;

    void Run() { RunDRCEngine(manager, *this, true, true); }
    void Validate() { RunDRCEngine(manager, *this, true, false); }

    // What the listener heard: "begin", "end", "cleared <rule>", or a finding's description.
    CallLog events;
    // Called with each of those; it may throw.
    std::function<void(const std::string& event)> onEvent;

private:
    void OnBegin() override { Hear("begin"); }
    void OnEnd() override { events.emplace_back("end"); }
    void OnErrorAdded(const ODB_DRCError& error) override { Hear(error.GetNamePtr()); }
    void OnValidationErrorAdded(const ODB_DRCValidationError& error) override { Hear(error.GetNamePtr()); }
    void OnFindingsCleared(const ODB_DRCRule& rule) override { Hear(std::string("cleared ") + rule.GetNamePtr()); }
    void Hear(const std::string& event);
};

// Runs a rule with default parameters over every net that is no supply, twice, and expects the same both times.
Findings RunRule(const Board& board, eDRCRuleType type);
