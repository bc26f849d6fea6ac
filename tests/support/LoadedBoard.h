#pragma once

#include "boarddb/Board.h"
#include "host/Database.h"
#include "host/Ranges.h"

#include <memory>
#include <string>

// While it lives, its board is the default database. For tests that need no manager.
class LoadedBoard
{
public:
    explicit LoadedBoard(Board board);

    LoadedBoard(const LoadedBoard&) = delete;
    LoadedBoard& operator=(const LoadedBoard&) = delete;

    const Board& GetBoard() const { return board; }
    ODB_DRCDatabase& GetDatabase() const { return *database; }

private:
    Board board;
    std::unique_ptr<ODB_DRCDatabase> database;
};

// Look-ups in the default database, whoever loaded it. They throw std::invalid_argument when there is no such thing.
ODB_DRCLayer LayerNamed(const std::string& name);
ODB_DRCNet NetNamed(const std::string& name);
ODB_DRCNetClass NetClassNamed(const std::string& name);
ODB_DRCComp CompNamed(const std::string& name);
// "component.pin"
ODB_DRCPin PinNamed(const std::string& name);
// The index counts those of the net, in the order in which they were added.
ODB_DRCPath PathOfNet(const std::string& net, int index = 0);
ODB_DRCVia ViaOfNet(const std::string& net, int index = 0);
ODB_DRCArea AreaOfNet(const std::string& net, int index = 0);
