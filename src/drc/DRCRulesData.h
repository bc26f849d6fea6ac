/*
 * Declares the objects that the host walks to read the findings: a root on the heap, and small
 * value types for rules, errors, validation errors and nets. Each value type wraps a database
 * handle and passes simple questions straight to it; lists and texts are built on request in the
 * source file. Rules and errors also point back to the root, which they do not own, so the root
 * has to outlive their use of it.
 */
#pragma once

#include "host/RulesData.h"

// The adapters through which the host reads the database.

// The root, made for one hand-over.
class CDRCRulesData final : public iDRCRulesData
{
public:
    // The way to get a root: the constructor is private, so each one comes from new, as Release
    // needs.
    static DRCPtr<CDRCRulesData> Create(iDRCHost* host);

    // Ends the object's life, so neither it nor a pointer to it may be used afterwards.
    void Release() override { delete this; }
    iDRCHost* GetHost() const override { return host; }
    const char* GetBackupStreamName() const override;
    DRCList<iDRCRuleData> GetRules() const override;
    DRCList<iDRCNetData> GetNets() const override;

private:
    explicit CDRCRulesData(iDRCHost* host) : host(host) {}

    // Borrowed from the caller of Create; it is neither checked nor released here.
    iDRCHost* host;
};

class CDRCRuleData final : public iDRCRuleData
{
public:
    // Without a root the rule can still be read, but GetRulesData returns null.
    explicit CDRCRuleData(const ODB_DRCRule& rule, const iDRCRulesData* root = nullptr) : root(root), rule(rule) {}
    CDRCRuleData() = default;

    const iDRCRulesData* GetRulesData() const override { return root; }
    bool IsDone() const override { return rule.IsDone(); }
    bool IsVerified() const override { return rule.IsVerified(); }
    DRCList<iDRCErrorData> GetErrors() const override;
    DRCList<iDRCValidationErrorData> GetValidationErrors() const override;
    DRCList<iBoardNet> GetNets() const override;
    DRCList<iBoardNetClass> GetNetClasses() const override;
    // Counts the closing null. Call it first, make a buffer of that many bytes and hand it to
    // WriteText, which has no way to learn the buffer's length.
    int GetTextSize() const override;
    bool WriteText(char* buffer) const override;
    const char* GetName() const override { return rule.GetNamePtr(); }
    int GetGroupIndex() const override;
    const char* GetGroupName() const override;
    int GetRuleType() const override { return rule.GetRuleType(); }
    const char* GetTemplateName() const override;
    const char* GetFamilyName() const override;
    int GetID() const override { return rule.GetID(); }

private:
    // Not owned, and null in a default-made object.
    const iDRCRulesData* root = nullptr;
    ODB_DRCRule rule;
};

class CDRCErrorData final : public iDRCErrorData
{
public:
    explicit CDRCErrorData(const ODB_DRCError& error, const iDRCRulesData* root = nullptr) : root(root), error(error) {}
    CDRCErrorData() = default;

    const iDRCRulesData* GetRulesData() const override { return root; }
    DRCList<iBoardNet> GetNets() const override;
    int GetTextSize() const override;
    bool WriteText(char* buffer) const override;
    // In metres, x first; empty when the error has no position.
    std::optional<std::array<double, 2>> GetPosition() const override;
    eDRCErrorType GetType() const override { return error.GetType(); }
    const char* GetName() const override { return error.GetNamePtr(); }
    int GetID() const override { return error.GetID(); }
    bool IsHidden() const override { return error.IsHidden(); }

private:
    const iDRCRulesData* root = nullptr;
    ODB_DRCError error;
};

// Has no root to go back to, unlike the rule and error types above.
class CDRCValidationErrorData final : public iDRCValidationErrorData
{
public:
    explicit CDRCValidationErrorData(const ODB_DRCValidationError& error) : error(error) {}
    CDRCValidationErrorData() = default;

    DRCList<iBoardNet> GetNets() const override;
    int GetTextSize() const override;
    bool WriteText(char* buffer) const override;
    const char* GetName() const override { return error.GetNamePtr(); }
    int GetID() const override { return error.GetID(); }

private:
    ODB_DRCValidationError error;
};

// Each getter goes through GetNet, which requires that a net was given.
class CDRCNetData final : public iDRCNetData
{
public:
    explicit CDRCNetData(const ODB_DRCNet& net) : net(net) {}
    CDRCNetData() = default;

    const iBoardNet* GetBoardDataInterface() const override { return GetNet().GetBoardDataInterface(); }
    bool IsNetClock() const override { return GetNet().IsNetClock(); }
    bool IsNetIgnored() const override { return GetNet().IsNetIgnored(); }
    double GetNetFrequency() const override { return GetNet().GetNetFrequency(); }

private:
    const ODB_DRCNet& GetNet() const;

    // Empty just in a default-made object. An invalid handle passed to the constructor still
    // counts as a net, so GetNet does not catch it.
    std::optional<ODB_DRCNet> net;
};
