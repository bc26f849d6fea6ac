/*
 * Splits a pin reference line into tokens and rebuilds from them the power reference of one signal
 * pin. The first two tokens name the component and the signal pin; after them come roles, each
 * followed by a pin of that same component. Component and pin names are indexed when first needed
 * and kept for the lines that follow.
 */
#include "drc/records/PinRefReader.h"

#include "host/Ranges.h"

#include <algorithm>
#include <vector>

namespace
{

constexpr std::string_view kSeparators = " ,";

struct Token
{
    std::string text;
    bool quoted = false;
};

// Names are not escaped, so a quote closes one only where a separator or the end of the line follows.
std::size_t FindClosingQuote(std::string_view text, std::size_t from)
{
    // In `"A"1", H=` the quote after A is followed by 1, so the name is `A"1`. Without a closing
    // quote the result is npos, which the caller cuts to the text's length.
    std::size_t at = text.find('"', from);
    while (at < text.size() - 1 && kSeparators.find(text[at + 1]) == std::string_view::npos)
        at = text.find('"', at + 1);
    return at;
}

std::vector<Token> Tokenize(std::string_view text)
{
    std::vector<Token> tokens;
    for (std::size_t at = 0; (at = text.find_first_not_of(kSeparators, at)) < text.size();)
    {
        const bool quoted = text[at] == '"';
        const std::size_t start = at + quoted;
        // A bare token also ends at a quote, so `H="B1"` gives the bare `H=` and then the quoted
        // `B1`.
        const std::size_t end =
            std::min(quoted ? FindClosingQuote(text, start) : text.find_first_of(" ,\"", start), text.size());
        tokens.push_back({std::string(text.substr(start, end - start)), quoted});
        at = end + quoted;
    }
    return tokens;
}

void ExcludeAllPins(const ODB_DRCPinPowerReference& reference)
{
    for (const ODB_DRCPin& pin : HighPinsOf(reference).ToVector())
        reference.ExcludePowerHighReferencePin(pin);
    for (const ODB_DRCPin& pin : LowPinsOf(reference).ToVector())
        reference.ExcludePowerLowReferencePin(pin);
}

} // namespace

void PinRefReader::Read(std::string_view text)
{
    const std::vector<Token> tokens = Tokenize(text);
    if (tokens.size() < 2)
        return;
    const NameIndex<ODB_DRCPin>& pins = GetPinsOf(tokens[0].text);
    const int index = rule.FindOrAddPinRef(pins.Find(tokens[1].text));
    if (index < 0)
        return;

    const ODB_DRCPinPowerReference reference = rule.GetPinRef(index);
    // The line lists the whole set, so pins that the reference already holds must go before the
    // listed ones are included.
    ExcludeAllPins(reference);
    reference.SetUserConfirmedValue(true);
    // Advances by one token, so a stray one does not shift the pairs after it. A quoted `H=` is a
    // pin's name and no role.
    for (std::size_t at = 2; at + 1 < tokens.size(); ++at)
    {
        const Token& role = tokens[at];
        const ODB_DRCPin pin = role.quoted ? ODB_DRCPin() : pins.Find(tokens[at + 1].text);
        if (pin && role.text == "H=")
            reference.IncludePowerHighReferencePin(pin);
        else if (pin && role.text == "L=")
            reference.IncludePowerLowReferencePin(pin);
    }
}

const NameIndex<ODB_DRCPin>& PinRefReader::GetPinsOf(const std::string& compName)
{
    if (comps.IsEmpty())
        comps.Add(All<ODB_DRCComp>());
    const ODB_DRCComp comp = comps.Find(compName);
    // The reference handed back outlives later insertions, since unordered_map does not move its
    // elements.
    NameIndex<ODB_DRCPin>& pins = pinsByComp[comp];
    if (pins.IsEmpty())
        pins.Add(PinsOf(comp));
    return pins;
}
