/*
 * Serves the stored rules to the module as interface lists and copies back what it hands over.
 * OpenStoredRules gives out an OpenRules with its own copy of the rules, whose items point into
 * that copy and set marks in the storage as the module takes records. TakeUnreadRecords turns the
 * marks left unset into places, so it belongs after an opening and before the next hand-over,
 * which clears them. RulesFileStorage adds a read at construction and a write at each hand-over.
 */
#include "app/files/RulesStorage.h"

#include "app/files/FileError.h"
#include "boarddb/Board.h"
#include "host/DataList.h"
#include "system/String.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace
{

// Finds the board's own nets or classes by name.
template <class Item>
class BoardItems
{
public:
    // The keys only view the names and the values point at the items, so the range must outlive
    // this object. Of two items with one name, emplace keeps the first.
    template <class Range>
    explicit BoardItems(const Range& range)
    {
        for (const Item& item : range)
            items.emplace(item.GetName(), &item);
    }

    // Follows the order of `names`; a name given twice is selected twice.
    DRCList<Item> Select(const std::vector<std::string>& names) const
    {
        std::vector<const Item*> selected;
        for (const std::string& name : names)
        {
            if (const auto found = items.find(name); found != items.end())
                selected.push_back(found->second);
        }
        return MakeDataListOrNull<Item>(selected, [](const Item* item) { return item; });
    }

private:
    std::unordered_map<std::string_view, const Item*> items;
};

struct BoardNames
{
    BoardItems<iBoardNet> nets;
    BoardItems<iBoardNetClass> netClasses;
};

// Points at the record and its mark without owning either. An item made without arguments holds
// null pointers and must be assigned a real one before it is asked for anything.
template <class Interface, class Stored>
class RecordItem : public Interface
{
public:
    explicit RecordItem(const Stored* stored = nullptr, char* taken = nullptr) : stored(stored), taken(taken) {}

    // Counts the closing null as well: the record "abc" gives 4.
    int GetTextSize() const override { return static_cast<int>(stored->record.size()) + 1; }

    bool WriteText(char* buffer) const override
    {
        // The buffer must hold GetTextSize() characters, as the null is copied too.
        std::copy_n(stored->record.c_str(), GetTextSize(), buffer);
        return true;
    }

protected:
    const Stored* stored;
    // Set once the module has read the record; it leaves one that it cannot read.
    char* taken;
};

class FindingItem final : public RecordItem<iDRCFindingRecord, StoredFinding>
{
public:
    using RecordItem::RecordItem;

    // The module asks for a finding's identifier once it has read the record.
    int GetID() const override
    {
        *taken = true;
        return stored->id;
    }
};

// `taken` must be as long as `findings`, since both are walked by one index; the OpenRules
// constructor sizes it so. Its elements are char because a vector<bool> has no addresses to give
// to the items.
DRCList<iDRCFindingRecord> ListFindings(const std::vector<StoredFinding>& findings, std::vector<char>& taken)
{
    std::vector<std::pair<const StoredFinding*, char*>> items;
    for (std::size_t index = 0; index < findings.size(); ++index)
        items.emplace_back(&findings[index], &taken[index]);
    return MakeDataListOrNull<iDRCFindingRecord>(items,
                                                 [](const auto& item) { return FindingItem(item.first, item.second); });
}

class RuleItem final : public RecordItem<iDRCStoredRule, StoredRule>
{
public:
    RuleItem() = default;
    RuleItem(const StoredRule& rule, const BoardNames& names, RulesStorage::ReadMarks& marks)
        : RecordItem(&rule, &marks.rule), names(&names), marks(&marks)
    {}

    bool IsDone() const override { return stored->done; }
    bool IsVerified() const override { return stored->verified; }
    DRCList<iDRCFindingRecord> GetErrors() const override { return ListFindings(stored->errors, marks->errors); }
    DRCList<iDRCFindingRecord> GetValidationErrors() const override
    {
        return ListFindings(stored->validationErrors, marks->validationErrors);
    }

    // The module asks for a rule's nets once it has read the record.
    DRCList<iBoardNet> GetNets() const override
    {
        *taken = true;
        return names->nets.Select(stored->nets);
    }

    DRCList<iBoardNetClass> GetNetClasses() const override { return names->netClasses.Select(stored->netClasses); }

private:
    const BoardNames* names = nullptr;
    RulesStorage::ReadMarks* marks = nullptr;
};

// Owns the rules that its items point to, so they last no longer than it does. The marks belong to
// the storage, and their addresses hold only until the storage clears them.
class OpenRules final : public iDRCStoredRules
{
public:
    OpenRules(const Board& board, std::vector<StoredRule> rules, std::vector<RulesStorage::ReadMarks>& marks)
        : names{BoardItems<iBoardNet>(board.nets), BoardItems<iBoardNetClass>(board.netClasses)},
          rules(std::move(rules)), marks(marks)
    {
        // All marks are made here, unset, before GetRules gives out their addresses; adding one
        // later could move the others.
        marks.clear();
        // The parameter of the same name has been moved from, hence `this->rules`.
        for (const StoredRule& rule : this->rules)
            marks.push_back(
                {false, std::vector<char>(rule.errors.size()), std::vector<char>(rule.validationErrors.size())});
    }

    // Requires an object made with new, as OpenStoredRules does, and one that nobody uses
    // afterwards.
    void Release() override { delete this; }

    DRCList<iDRCStoredRule> GetRules() const override
    {
        std::vector<std::pair<const StoredRule*, RulesStorage::ReadMarks*>> items;
        for (std::size_t index = 0; index < rules.size(); ++index)
            items.emplace_back(&rules[index], &marks[index]);
        return MakeDataList<iDRCStoredRule>(
            items, [this](const auto& item) { return RuleItem(*item.first, names, *item.second); });
    }

private:
    BoardNames names;
    std::vector<StoredRule> rules;
    std::vector<RulesStorage::ReadMarks>& marks;
};

// With `taken` as {1, 0} and `list` as "rules[1].errors", adds just "rules[1].errors[1].record".
void NameUnread(const std::vector<char>& taken, const std::string& list, std::vector<std::string>& places)
{
    for (std::size_t index = 0; index < taken.size(); ++index)
    {
        if (!taken[index])
            places.push_back(Format("%s[%zu].record", list.c_str(), index));
    }
}

template <class Item>
std::vector<std::string> CopyNames(const DRCList<Item>& list)
{
    std::vector<std::string> names;
    ForEachItem(list, [&names](const Item& item) { names.emplace_back(item.GetName()); });
    return names;
}

template <class Item>
std::vector<StoredFinding> CopyFindings(const DRCList<Item>& list)
{
    std::vector<StoredFinding> findings;
    ForEachItem(list, [&findings](const Item& item) { findings.push_back({item.GetID(), GetRecordText(item)}); });
    return findings;
}

// Copies every name and text into strings of its own, so the stored rule needs nothing of the
// module's afterwards.
StoredRule CopyRule(const iDRCRuleData& rule)
{
    return {.record = GetRecordText(rule),
            .done = rule.IsDone(),
            .verified = rule.IsVerified(),
            .nets = CopyNames(rule.GetNets()),
            .netClasses = CopyNames(rule.GetNetClasses()),
            .errors = CopyFindings(rule.GetErrors()),
            .validationErrors = CopyFindings(rule.GetValidationErrors())};
}

} // namespace

RulesStorage::RulesStorage(const Board& board, std::vector<StoredRule> rules) : board(board), rules(std::move(rules)) {}

DRCPtr<iDRCStoredRules> RulesStorage::OpenStoredRules(const std::string& streamName)
{
    // Any other stream name gets a null pointer and leaves the marks alone. The rules are passed
    // by copy, so a later hand-over does not change what an open object lists.
    return DRCPtr<iDRCStoredRules>(streamName == kRulesStream ? new OpenRules(board, rules, marks) : nullptr);
}

std::vector<std::string> RulesStorage::TakeUnreadRecords()
{
    std::vector<std::string> places;
    for (std::size_t index = 0; index < marks.size(); ++index)
    {
        // The index fits GetRules() too, because whatever replaces the rules also clears the
        // marks.
        const ReadMarks& rule = marks[index];
        const std::string place = Format("rules[%zu]", index);
        if (!rule.rule)
            places.push_back(place + ".record");
        else
        {
            NameUnread(rule.errors, place + ".errors", places);
            NameUnread(rule.validationErrors, place + ".validationErrors", places);
        }
    }
    // Makes a second call without a new opening return nothing.
    marks.clear();
    return places;
}

void RulesStorage::AttachRulesData(const iDRCRulesData& data)
{
    // The marks count places in the old rules, which are about to go.
    marks.clear();
    rules.clear();
    ForEachItem(data.GetRules(), [this](const iDRCRuleData& rule) { rules.push_back(CopyRule(rule)); });
}

std::optional<FileError> DescribeUnreadRecords(const std::filesystem::path& file,
                                               const std::vector<std::string>& places)
{
    if (places.empty())
        return std::nullopt;
    std::string list;
    for (const std::string& place : places)
        list += (list.empty() ? "" : ", ") + place;
    // Two places give one error that lists "rules[0].record, rules[2].record".
    return FileError(file, list, places.size() == 1 ? "the module cannot read it" : "the module cannot read them");
}

RulesFileStorage::RulesFileStorage(const Board& board, std::filesystem::path path, SaveErrorHandler onSaveError)
    : RulesStorage(board), path(std::move(path)), onSaveError(std::move(onSaveError))
{
    // Done in the body, since the base is built before `path` and `seen` exist. The parameter
    // `path` is already moved from, so the member is read.
    SetRules(ReadRulesFile(this->path, &seen));
}

void RulesFileStorage::AttachRulesData(const iDRCRulesData& data)
{
    // Memory comes first: when the write fails, GetRules() still has the new rules, and the next
    // hand-over tries the file again.
    RulesStorage::AttachRulesData(data);
    try
    {
        WriteRulesFile(path, GetRules(), &seen);
        saveError.reset();
    }
    catch (const FileError& error)
    {
        // A FileError ends here instead of passing through the module that called; GetSaveError
        // keeps its text even when there is no handler.
        saveError = error.what();
        if (onSaveError)
            onSaveError(*saveError);
    }
}
