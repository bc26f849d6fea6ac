#pragma once

#include "app/files/FileError.h"
#include "app/files/RulesFile.h"
#include "host/Host.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A host that gives the module a board, and keeps in memory the rules that it was last handed. It keeps no backup.
class RulesStorage : public iDRCHost
{
public:
    // The board must outlive it.
    explicit RulesStorage(const Board& board, std::vector<StoredRule> rules = {});
    virtual ~RulesStorage() = default;

    // Whether the module has taken each record of a rule, at the last opening.
    struct ReadMarks
    {
        char rule = false;
        std::vector<char> errors;
        std::vector<char> validationErrors;
    };

    const std::vector<StoredRule>& GetRules() const { return rules; }
    void SetRules(std::vector<StoredRule> newRules)
    {
        rules = std::move(newRules);
        marks.clear();
    }

    // The places in GetRules(), as "rules[1].errors[0].record", of the records that the module could not read when it
    // last opened them, and which are gone from its next hand-over. Those of a rule that it could not read are not
    // named apart. Each is told once.
    std::vector<std::string> TakeUnreadRecords();

    const Board& GetBoard() const override { return board; }
    void SetProgressSink(iDRCProgressSink*) override {}
    // Nets and classes that the board does not have are left out.
    DRCPtr<iDRCStoredRules> OpenStoredRules(const std::string& streamName) override;
    void CloseStoredRules(DRCPtr<iDRCStoredRules>) override {}
    void AttachRulesData(const iDRCRulesData& data) override;
    void DetachRulesData(const iDRCRulesRoot&) override {}
    void OnDRCDatabaseCreate() override {}
    void OnDRCDatabaseClose() override {}

private:
    const Board& board;
    std::vector<StoredRule> rules;
    std::vector<ReadMarks> marks;
};

// Names the records of a rules file at the places that TakeUnreadRecords gives. Nothing when there are none.
std::optional<FileError> DescribeUnreadRecords(const std::filesystem::path& file,
                                               const std::vector<std::string>& places);

// Writes the rules file at every hand-over, and at no other time.
class RulesFileStorage : public RulesStorage
{
public:
    using SaveErrorHandler = std::function<void(const std::string& message)>;

    // Throws FileError for a file that is unusable, which is thus never overwritten.
    RulesFileStorage(const Board& board, std::filesystem::path path, SaveErrorHandler onSaveError = {});

    // Why the last hand-over did not reach the file; nothing when it did.
    const std::optional<std::string>& GetSaveError() const { return saveError; }

    void AttachRulesData(const iDRCRulesData& data) override;

private:
    std::filesystem::path path;
    RulesFileText seen;
    SaveErrorHandler onSaveError;
    std::optional<std::string> saveError;
};
