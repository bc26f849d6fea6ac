#pragma once

#include "boarddb/store/BoardRecords.h"
#include "host/RuleHandles.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>

// The records that can be deleted and undone. They are copied whole at a checkpoint.
namespace boarddb
{

struct Rule;

// Its name is its own, not the board's.
struct NamedRow : Row
{
    void Rename(const SYS_String& text)
    {
        ownName = text;
        name = &ownName;
    }

    SYS_String ownName;
};

// User data that is cloned when it is copied.
struct UserData
{
    UserData() = default;
    UserData(const UserData& other) : data(other.data ? other.data->Clone() : nullptr) {}
    UserData(UserData&&) = default;

    UserData& operator=(UserData other)
    {
        data.swap(other.data);
        return *this;
    }

    std::unique_ptr<iDRCAttributeUserData> data;
};

struct Attribute : NamedRow
{
    Rule* rule = nullptr;
    SYS_String value;
    UserData userData;
};

enum eFindingKind
{
    FINDING_ERROR = 0,
    FINDING_VALIDATION_ERROR = 1
};

struct Finding : NamedRow
{
    Store* store = nullptr;
    eFindingKind kind = FINDING_ERROR;
    std::optional<int> id;
    int type = 0;
    Rule* rule = nullptr;
    Net* net = nullptr;
    NetClass* netClass = nullptr;

    // Only errors have these.
    std::optional<SYS_Point> position;
    bool hidden = false;
    std::array<int, 2> layers{-1, -1};
    std::array<Area*, 2> areas{};
};

// The findings of one kind that a rule has.
class FindingList
{
public:
    void Add(Finding& finding);
    void Remove(const Finding& finding);
    // To be told before the net or the class of a finding in the list changes.
    void Recount(const Finding& finding, const Net* net, const NetClass* netClass);

    const LinkedSet<Finding>& GetItems() const { return items; }
    // Those on the net that were reached through this class, or with null through none.
    long CountOn(const Net& net, const NetClass* netClass) const;
    long CountOn(const Net& net) const;

private:
    // The indexes of a net and of a class; -1 for none.
    using Subject = std::pair<int, int>;

    static Subject SubjectOf(const Net* net, const NetClass* netClass);

    LinkedSet<Finding> items;
    std::map<Subject, long> counts;
    int highestId = 0;
};

// The nets or the classes that a rule lists. A new one is enabled.
template <class T>
class Members : public LinkedSet<T>
{
public:
    void Exclude(const T* item)
    {
        this->Remove(item);
        disabled.erase(item);
    }

    void Enable(const T* item, bool enabled)
    {
        if (enabled)
            disabled.erase(item);
        else if (this->Contains(item))
            disabled.insert(item);
    }

    bool IsEnabled(const T* item) const { return this->Contains(item) && !disabled.contains(item); }

private:
    std::unordered_set<const T*> disabled;
};

struct Rule : NamedRow
{
    Store* store = nullptr;
    int id = 0;
    int type = 0;
    bool enabled = false;
    bool verified = false;
    bool done = false;
    Members<Net> nets;
    Members<NetClass> netClasses;
    std::vector<Attribute*> attributes;
    // By eFindingKind.
    std::array<FindingList, 2> findings;
};

struct PinReference : Row
{
    Store* store = nullptr;
    Pin* signalPin = nullptr;
    bool userConfirmed = false;
    LinkedSet<Pin> high;
    LinkedSet<Pin> low;
};

} // namespace boarddb
