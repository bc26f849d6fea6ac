#pragma once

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

    const std::vector<StoredRule>& GetRules() const { return rules; }
    void SetRules(std::vector<StoredRule> newRules) { rules = std::move(newRules); }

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
};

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
    SaveErrorHandler onSaveError;
    std::optional<std::string> saveError;
};
