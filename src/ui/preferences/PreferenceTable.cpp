/*
 * Lists as plain data what the preferences dialog edits: groups of parameters, each with its
 * label, its place in a scheme and its unit. The dialog walks this one table to load, show and
 * save, so a change here affects all three together.
 */
#include "ui/preferences/PreferenceTable.h"

#include "ui/editors/DisplayUnits.h"

namespace
{

constexpr PreferenceUnit kGigahertz{kShownInGigahertz.text, kShownInGigahertz.storedPerShown};
constexpr PreferenceUnit kMillimeters{kShownInMillimeters.text, kShownInMillimeters.storedPerShown};
constexpr PreferenceUnit kPercent{kShownInPercent.text, kShownInPercent.storedPerShown};
// Whole numbers are neither scaled nor range-checked by the dialog, so the default scale of 1 has
// no effect on them.
constexpr PreferenceUnit kDegrees{.text = "deg.", .isInteger = true};
constexpr PreferenceUnit kCount{.text = "", .isInteger = true};

// Shared by three groups under one label and key; the section of each group keeps the stored
// values apart.
constexpr Preference kKneeFrequency{"Knee Frequency", "KneeFrequency", kGigahertz};
constexpr Preference kBypassSearchDist{"Bypass Search Dist.", "BypassSearchDist", kMillimeters};

// Labels must differ within a group, because the grid looks a value up by its two labels and
// returns the first match. A group with the flag set has a second key for each value:
// "AntiPadSize" goes with "AntiPadSizeAuto".
const std::vector<PreferenceGroup> kGroups = {
    {"Cross Area defaults",
     "Cross Area",
     true,
     {kKneeFrequency,
      {"Pin/via max. distance (anti-pad size)", "AntiPadSize", kMillimeters},
      {"Minimum reference path length", "RefLength", kMillimeters},
      {"Maximal void size", "VoidSize", kMillimeters},
      {"Void obstacle size", "ObstacleSize", kMillimeters},
      {"Maximal gap size", "GapWidth", kMillimeters}}},
    {"Proper Reference defaults",
     "Proper Reference",
     true,
     {kKneeFrequency,
      {"Max Anti-pad Size", "AntiPadSize", kMillimeters},
      {"Min Reference Length", "RefLength", kMillimeters},
      {"Min Ref Current Amount", "RefCurrent", kPercent},
      kBypassSearchDist}},
    {"Diff Net Common Mode defaults",
     "Diff Net Common Mode",
     true,
     {{"Max Uncoupled Lengths Difference", "MaxLengthDifferenceRatio", kPercent},
      {"Max Uncoupled/Coupled Lengths Ratio", "MaxLengthSumRatio", kPercent}}},
    {"Diff Net Proper Reference defaults",
     "Diff Net Proper Reference",
     true,
     {kKneeFrequency,
      {"Min Diff Segments Length", "MinDiffLength", kMillimeters},
      kBypassSearchDist,
      {"Min reference current", "RefCurrent", kPercent}}},
    {"Field Solver Settings",
     "TWFS",
     false,
     {{"Accuracy Level", "Accuracy", kCount}, {"Max. Homog. Difference", "MaxHomogDiff", kPercent}}},
    {"Trace Modeler Settings",
     "TraceModeler",
     false,
     {{"Coupling Distance", "CouplingDist", kMillimeters},
      {"Min. Coupling Length", "MinCouplingLength", kMillimeters},
      {"Area Search Distance", "AreaSearchDistance", kMillimeters},
      {"Min. Area Length", "MinAreaLength", kMillimeters},
      {"Horizontal Neighbor Limit", "HorizNeighborLimit", kCount},
      {"Vertical Layer Limit", "VerticalLayerLimit", kCount},
      {"Max. Number of Coupled Traces", "MaxNumCoupledTraces", kCount},
      {"Trace Angle Limit", "TraceAngleLimit", kDegrees}}}};

} // namespace

// The table is filled during static initialization, so it must not be read from the static
// initializers of another file.
const std::vector<PreferenceGroup>& GetPreferenceGroups()
{
    return kGroups;
}
