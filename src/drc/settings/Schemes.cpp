#include "drc/settings/Schemes.h"

namespace
{

struct DefaultSetting
{
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Frequencies are in hertz, lengths in metres and the angle in degrees.
constexpr DefaultSetting kDefaults[] = {
    {"Manager", "DRCIni", "0"},
    {"Manager", "ActiveScheme", "0"},

    {"Cross Area", "KneeFrequency", "1.0e+9"},
    {"Cross Area", "KneeFrequencyAuto", "0"},
    {"Cross Area", "AntiPadSize", "0.02"},
    {"Cross Area", "AntiPadSizeAuto", "1"},
    {"Cross Area", "GapWidth", "0.05"},
    {"Cross Area", "GapWidthAuto", "1"},
    {"Cross Area", "VoidSize", "0.05"},
    {"Cross Area", "VoidSizeAuto", "1"},
    {"Cross Area", "RefLength", "0.003"},
    {"Cross Area", "RefLengthAuto", "1"},
    {"Cross Area", "ObstacleSize", "0.05"},
    {"Cross Area", "ObstacleSizeAuto", "1"},

    {"Proper Reference", "KneeFrequency", "1.0e+9"},
    {"Proper Reference", "KneeFrequencyAuto", "0"},
    {"Proper Reference", "AntiPadSize", "0.02"},
    {"Proper Reference", "AntiPadSizeAuto", "1"},
    {"Proper Reference", "RefLength", "0.003"},
    {"Proper Reference", "RefLengthAuto", "1"},
    {"Proper Reference", "BypassSearchDist", "0.03"},
    {"Proper Reference", "BypassSearchDistAuto", "1"},
    {"Proper Reference", "RefCurrent", "0.2"},
    {"Proper Reference", "RefCurrentAuto", "1"},

    {"Diff Net Common Mode", "MaxLengthDifferenceRatio", "0.1"},
    {"Diff Net Common Mode", "MaxLengthDifferenceRatioAuto", "1"},
    {"Diff Net Common Mode", "MaxLengthSumRatio", "0.2"},
    {"Diff Net Common Mode", "MaxLengthSumRatioAuto", "1"},

    {"Diff Net Proper Reference", "KneeFrequency", "1.0e+9"},
    {"Diff Net Proper Reference", "KneeFrequencyAuto", "1"},
    {"Diff Net Proper Reference", "MinDiffLength", "0.005"},
    {"Diff Net Proper Reference", "MinDiffLengthAuto", "1"},
    {"Diff Net Proper Reference", "BypassSearchDist", "0.03"},
    {"Diff Net Proper Reference", "BypassSearchDistAuto", "1"},
    {"Diff Net Proper Reference", "RefCurrent", "0.1"},
    {"Diff Net Proper Reference", "RefCurrentAuto", "1"},

    {"TWFS", "Accuracy", "0"},
    {"TWFS", "MaxHomogDiff", "0.1"},

    {"TraceModeler", "CouplingDist", "0.02"},
    {"TraceModeler", "MinCouplingLength", "0.0025"},
    {"TraceModeler", "AreaSearchDistance", "0.025"},
    {"TraceModeler", "MinAreaLength", "0.0025"},
    {"TraceModeler", "HorizNeighborLimit", "2"},
    {"TraceModeler", "VerticalLayerLimit", "3"},
    {"TraceModeler", "MaxNumCoupledTraces", "25"},
    {"TraceModeler", "TraceAngleLimit", "5"},
};

} // namespace

bool IsSchemeName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

std::optional<std::string_view> FindDefaultSetting(std::string_view section, std::string_view key)
{
    for (const DefaultSetting& setting : kDefaults)
    {
        if (setting.section == section && setting.key == key)
            return setting.value;
    }
    return std::nullopt;
}
