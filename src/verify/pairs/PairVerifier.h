#pragma once

#include "verify/RuleVerifier.h"

#include <array>
#include <vector>

// Positive branch first.
using PinPair = std::array<ODB_DRCPin, 2>;

// What the two rules on differential pairs have in common: they work on whole electrical nets, and give their
// findings to the main net.
class CDiffNetVerifier : public CDRCRuleVerifier
{
public:
    using CDRCRuleVerifier::CDRCRuleVerifier;

protected:
    // The progress shown after each step of ValidatePairs.
    struct ValidationPercents
    {
        int supplyNets;
        int electricalNets;
        int looseNets;
        int classes;
    };

    // The rule's nets, and those of each class, must make up whole differential pairs.
    void ValidatePairs(const ValidationPercents& percents) const;

    // Hands `check` the main net of each pair. A pair without any path counts as checked.
    void CheckEachPair(const NetCheck& check) const;

    static std::vector<ODB_DRCNet> GetPositiveNets(const ODB_DRCAssNet& pair);
    static std::vector<PinPair> GetPinPairs(const ODB_DRCAssNet& pair);

private:
    void ValidateClass(const ODB_DRCNetClass& netClass) const;
    // The problems of these two name the class in their text only.
    void ValidateElectricalNets(const AssociatedNets& nets, const ODB_DRCNetClass& netClass) const;
    void ValidateLooseNets(const AssociatedNets& nets, const ODB_DRCNetClass& netClass) const;
};
