#pragma once

#include "host/BoardData.h"
#include "host/RuleHandles.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

// The read-only model through which a host sees the rules, and the part of it through which it gives them back.

class iDRCHost;
class iDRCRulesData;

// An object that is freed by the side that made it.
class iDRCReleasable
{
public:
    virtual void Release() = 0;

protected:
    virtual ~iDRCReleasable() = default;
};

struct DRCReleaser
{
    void operator()(iDRCReleasable* object) const { object->Release(); }
};

template <class Object>
using DRCPtr = std::unique_ptr<Object, DRCReleaser>;

template <class Item>
class iDRCDataList : public iDRCReleasable
{
public:
    virtual int GetCount() const = 0;
    // An item lasts as long as its list.
    virtual const Item* GetAt(int index) const = 0;
};

template <class Item>
using DRCList = DRCPtr<iDRCDataList<Item>>;

// Visits the items that are there; a null list has none.
template <class Item, class Visit>
void ForEachItem(const DRCList<Item>& list, Visit visit)
{
    for (int index = 0; list && index < list->GetCount(); ++index)
    {
        if (const Item* item = list->GetAt(index))
            visit(*item);
    }
}

// Something that is stored as a text, which only the module reads and writes.
class iDRCRecord
{
public:
    virtual ~iDRCRecord() = default;

    // With the terminator.
    virtual int GetTextSize() const = 0;
    // The buffer holds GetTextSize() characters.
    virtual bool WriteText(char* buffer) const = 0;
};

// Empty when the record cannot be had.
inline std::string GetRecordText(const iDRCRecord& record)
{
    const int size = record.GetTextSize();
    std::string text(size > 0 ? size : 0, '\0');
    if (text.empty() || !record.WriteText(text.data()))
        return {};
    text.pop_back();
    return text;
}

// What is stored of an error or a validation error.
class iDRCFindingRecord : public iDRCRecord
{
public:
    virtual int GetID() const = 0;
};

// What is stored of a rule. A list without items is null.
template <class Error, class ValidationError>
class iDRCRuleRecord : public iDRCRecord
{
public:
    virtual bool IsDone() const = 0;
    virtual bool IsVerified() const = 0;
    virtual DRCList<Error> GetErrors() const = 0;
    virtual DRCList<ValidationError> GetValidationErrors() const = 0;
    // Enabled or not.
    virtual DRCList<iBoardNet> GetNets() const = 0;
    virtual DRCList<iBoardNetClass> GetNetClasses() const = 0;
};

// All the rules of a board: the module's, or those that the host has stored.
class iDRCRulesRoot : public iDRCReleasable
{
};

using iDRCStoredRule = iDRCRuleRecord<iDRCFindingRecord, iDRCFindingRecord>;

class iDRCStoredRules : public iDRCRulesRoot
{
public:
    virtual DRCList<iDRCStoredRule> GetRules() const = 0;
};

class iDRCValidationErrorData : public iDRCFindingRecord
{
public:
    // Its one net; null without.
    virtual DRCList<iBoardNet> GetNets() const = 0;
    // The description.
    virtual const char* GetName() const = 0;
};

class iDRCErrorData : public iDRCFindingRecord
{
public:
    // Null for an error that is handed to the view by itself.
    virtual const iDRCRulesData* GetRulesData() const = 0;
    // Its one net; null without.
    virtual DRCList<iBoardNet> GetNets() const = 0;
    // x and y in metres.
    virtual std::optional<std::array<double, 2>> GetPosition() const = 0;
    virtual eDRCErrorType GetType() const = 0;
    // The description.
    virtual const char* GetName() const = 0;
    virtual bool IsHidden() const = 0;
};

class iDRCRuleData : public iDRCRuleRecord<iDRCErrorData, iDRCValidationErrorData>
{
public:
    virtual const iDRCRulesData* GetRulesData() const = 0;
    virtual const char* GetName() const = 0;
    virtual int GetGroupIndex() const = 0;
    virtual const char* GetGroupName() const = 0;
    virtual int GetRuleType() const = 0;
    virtual const char* GetTemplateName() const = 0;
    virtual const char* GetFamilyName() const = 0;
    virtual int GetID() const = 0;
};

class iDRCNetData
{
public:
    virtual ~iDRCNetData() = default;

    virtual const iBoardNet* GetBoardDataInterface() const = 0;
    virtual bool IsNetClock() const = 0;
    virtual bool IsNetIgnored() const = 0;
    virtual double GetNetFrequency() const = 0;
};

class iDRCRulesData : public iDRCRulesRoot
{
public:
    virtual iDRCHost* GetHost() const = 0;
    virtual const char* GetBackupStreamName() const = 0;
    // Both in the order of the database, and never null.
    virtual DRCList<iDRCRuleData> GetRules() const = 0;
    virtual DRCList<iDRCNetData> GetNets() const = 0;
};
