#pragma once

#include "Dice.h"

#include <string>

// Cuts it short, changes bytes, drops or repeats a line, or makes numbers huge, tiny, negative or zero.
std::string DamageText(std::string text, Dice& dice);

// As DamageText, or else leaves it valid JSON with a value dropped, or replaced by another of any type.
std::string DamageJson(const std::string& text, Dice& dice);
