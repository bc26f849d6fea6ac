#pragma once

#include "Dice.h"
#include "boarddb/Board.h"

// Makes it a board that nobody would draw, but that a board file can still hold. It needs a path, a via, an area and a
// pin in every component, and keeps them.
void DamageBoard(Board& board, Dice& dice);
