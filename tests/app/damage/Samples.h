#pragma once

#include "Dice.h"
#include "app/files/RulesFile.h"
#include "boarddb/Board.h"

// A small, sound board: split planes, a pour on top, a net with a series resistor and a terminated pair, both of which
// change layers.
Board SampleBoard(Dice& dice);

// Every net has rules of its own, since one that fails validation keeps its rule from running. Some of the parameters
// are extreme.
std::vector<StoredRule> SampleRules(const Board& board, Dice& dice);
