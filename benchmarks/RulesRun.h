/*
 * Finds the rules that belong to a board file, and supplies a run listener that ignores what it is
 * told.
 */
#pragma once

#include "app/files/BoardFile.h"
#include "verify/RunEngine.h"

#include <filesystem>

// NAME.rules.json beside NAME.board.json.
inline std::filesystem::path RulesFileOf(const std::filesystem::path& board)
{
    // Each stem() drops one extension: demo.board.json, demo.board, demo.
    return board.parent_path() / (board.stem().stem().string() + ".rules.json");
}

struct DeafListener final : IDRCRunListener
{
    void OnErrorAdded(const ODB_DRCError&) override {}
    void OnValidationErrorAdded(const ODB_DRCValidationError&) override {}
    void OnFindingsCleared(const ODB_DRCRule&) override {}
};
