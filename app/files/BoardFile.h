#pragma once

#include "app/files/FileError.h"
#include "boarddb/Board.h"

#include <string>

// Reads a NAME.board.json. Throws FileError for one that cannot be used.
Board ReadBoardFile(const std::string& path);
