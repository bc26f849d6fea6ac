#pragma once

#include "app/files/RulesFile.h"

#include <optional>
#include <string>

// What a host shows of an error or a validation error.
struct FindingInfo
{
    // In millimetres.
    struct Position
    {
        double x = 0;
        double y = 0;
    };

    int id = 0;
    std::string description;
    std::string net;
    std::optional<Position> position;
    bool hidden = false;
};

// Both read the module's text record. What it lacks stays empty.
FindingInfo ReadFinding(const StoredFinding& stored);
std::string ReadRuleName(const StoredRule& rule);
