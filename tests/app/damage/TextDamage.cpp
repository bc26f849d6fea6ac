/*
 * Makes broken variants of a text from dice rolls, either on the raw characters or on the parsed
 * JSON tree. DamageJson passes some rolls on to DamageText and otherwise parses, changes one value
 * and writes the tree out again, so its input must be valid JSON. The raw text helpers edit in
 * place and need a non-empty text, which DamageText checks before each call.
 */
#include "TextDamage.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace
{

using Json = nlohmann::ordered_json;

constexpr const char* kDigits = "0123456789";
constexpr const char* kNumberCharacters = "0123456789.e+-";
constexpr const char* kOddNumbers[] = {
    "0",     "-0",    "-1",     "1e-9",  "1e-300", "5e-324",     "0.5",
    "1",     "255",   "499.99", "700",   "-700",   "2147483647", "-2147483648",
    "1e+10", "1e308", "-1e308", "1e999", "inf",    "nan",        "99999999999999999999"};

void ChangeByte(std::string& text, Dice& dice)
{
    const char byte = dice.OneIn(2) ? static_cast<char>(dice.Below(256)) : dice.From("\"\\\n %,:=[]{}()-.09");
    dice.From(text) = byte;
}

// Takes the first digit at or after a random place and widens to the whole number around it: in
// "x=12.5," a hit on the 5 still replaces 12.5. Where the number opens the text, npos + 1 wraps to
// 0.
void ChangeNumber(std::string& text, Dice& dice)
{
    const std::size_t digit = text.find_first_of(kDigits, dice.Below(text.size()));
    if (digit == std::string::npos)
        return;
    const std::size_t start = text.find_last_not_of(kNumberCharacters, digit) + 1;
    text.replace(start, text.find_first_not_of(kNumberCharacters, digit) - start, dice.From(kOddNumbers));
}

void DropOrRepeatLine(std::string& text, Dice& dice)
{
    const std::size_t start = text.rfind('\n', dice.Below(text.size())) + 1;
    // The newline belongs to the line, so dropping a line leaves no blank one.
    const std::string line = text.substr(start, text.find('\n', start) + 1 - start);
    text.replace(start, line.size(), dice.OneIn(3) ? line + line : "");
}

// Stops at any depth, so that a whole list is hit about as often as one number in it.
Json& PickValue(Json& parent, Dice& dice)
{
    if (!parent.is_structured() || parent.empty())
        return parent;
    Json& child = *std::next(parent.begin(), dice.Below(parent.size()));
    return dice.OneIn(4) ? child : PickValue(child, dice);
}

void ChangeValue(Json& root, Dice& dice)
{
    // A replacement from the same tree is copied before it is assigned, since it may lie inside
    // the value it replaces.
    Json& value = PickValue(root, dice);
    if (value.is_structured() && !value.empty() && !dice.OneIn(3))
        value.erase(std::next(value.begin(), dice.Below(value.size())));
    else if (dice.OneIn(2))
        value = Json(PickValue(root, dice));
    else
        value = dice.OneOf<Json>({nullptr, true, -1, "", "%s%n\n", std::string(5000, 'x'), Json::array()});
}

} // namespace

std::string DamageText(std::string text, Dice& dice)
{
    if (!text.empty() && dice.OneIn(8))
        return text.substr(0, dice.Below(text.size()));
    // ChangeNumber is listed twice, which gives it two of the four places.
    const auto damage = dice.OneOf({ChangeByte, DropOrRepeatLine, ChangeNumber, ChangeNumber});
    for (int left = 1 + dice.Below(4); left > 0 && !text.empty(); --left)
        damage(text, dice);
    return text;
}

std::string DamageJson(const std::string& text, Dice& dice)
{
    if (dice.OneIn(2))
        return DamageText(text, dice);
    Json root = Json::parse(text);
    ChangeValue(root, dice);
    return root.dump();
}
