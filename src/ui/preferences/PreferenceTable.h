#pragma once

#include <string>
#include <vector>

// What the preferences dialog shows, and where in a scheme it is kept.

struct PreferenceUnit
{
    const char* text;
    // The stored value is the shown one times this.
    double scale = 1;
    bool isInteger = false;
};

struct Preference
{
    const char* label;
    const char* key;
    PreferenceUnit unit;

    std::string GetAutoKey() const { return std::string(key) + "Auto"; }
};

struct PreferenceGroup
{
    const char* label;
    const char* section;
    // Whether its values can be left to the module.
    bool hasAutoKeys;
    std::vector<Preference> preferences;
};

// In the order in which they are shown and written.
const std::vector<PreferenceGroup>& GetPreferenceGroups();
