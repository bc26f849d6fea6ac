/*
 * Turns a board's JSON into a Board whose parts refer to each other by index instead of by name.
 * BoardReader reads the sections in a fixed order, because a name must be defined before another
 * section can look it up; the pins of a component may name each other freely and are linked once
 * all of them are read. Lengths and coordinates come in millimetres, are checked against their
 * limits and pass through whole units. The first value that does not fit is refused with its place
 * in the file, and the exception ends the reading.
 */
#include "app/files/BoardFile.h"

#include "app/files/JsonFile.h"
#include "boarddb/geometry/Ring.h"
#include "host/Units.h"
#include "system/String.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace
{

constexpr int kFormat = 1;
// In millimetres. The difference of two coordinates fits an int, and so does the corner of any pad.
constexpr double kMaxCoordinate = 700;
// In millimetres. A pad of 500 by 500 reaches about 354 from its middle at any angle, so with its
// middle at 700 a corner stays within 1054, less than the 1400 by which two coordinates can
// differ.
constexpr double kMaxLength = 500;
// The trace modeler keeps a layer's number in a byte.
constexpr long kMaxMetalLayers = 255;

bool IsControlCharacter(char c)
{
    constexpr unsigned char kDelete = 0x7F;
    // Where char is signed, the bytes of a UTF-8 character beyond ASCII are negative and would
    // compare as less than a blank. The cast keeps such names allowed.
    return static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) == kDelete;
}

std::string Quoted(const std::string& name)
{
    return '"' + name + '"';
}

// The names of one kind of thing, each with its index in the order of their definition.
class Names
{
public:
    explicit Names(const char* kind) : kind(kind) {}

    // A name with a line end or another control character would print as another, and be stored as it.
    std::string Define(const JsonValue& value)
    {
        std::string name = value.AsName();
        if (const auto control = std::ranges::find_if(name, IsControlCharacter); control != name.end())
            value.Refuse(Format("must not hold a control character (0x%02X)", static_cast<unsigned char>(*control)));
        // The size is taken before the insertion, so the first name gets 0, the next 1. Callers
        // add one element to their list for each name, which makes the index the element's
        // position there. A duplicate is refused and leaves the map as it was.
        if (!indexes.try_emplace(name, static_cast<int>(indexes.size())).second)
            value.Refuse("there is already a " + kind + ' ' + Quoted(name));
        return name;
    }

    int Find(const JsonValue& value) const
    {
        const auto found = indexes.find(value.AsString());
        if (found == indexes.end())
            value.Refuse("there is no " + kind + ' ' + Quoted(value.AsString()));
        return found->second;
    }

    // One that is listed twice counts once.
    std::vector<int> FindAll(const std::vector<JsonValue>& values) const
    {
        // Keeps the order of first mention: with A = 0 and B = 1, the list B, A, B gives 1, 0.
        std::vector<int> found;
        std::unordered_set<int> seen;
        for (const JsonValue& value : values)
        {
            if (const int index = Find(value); seen.insert(index).second)
                found.push_back(index);
        }
        return found;
    }

private:
    std::string kind;
    std::unordered_map<std::string, int> indexes;
};

template <class Enum>
Enum ReadWord(const JsonValue& value, std::initializer_list<std::pair<const char*, Enum>> words)
{
    // Collects the words passed over, so that the list is complete when none has matched: a layer
    // type "copper" is answered with "signal", "plane", "dielectric". Refuse does not return, so
    // no value is needed after it.
    std::string known;
    for (const auto& [word, meaning] : words)
    {
        if (value.AsString() == word)
            return meaning;
        known += (known.empty() ? "" : ", ") + Quoted(word);
    }
    value.Refuse("must be one of " + known);
}

std::vector<JsonValue> ReadAtLeast(const JsonValue& value, std::size_t count, const char* what)
{
    std::vector<JsonValue> items = value.AsList();
    if (items.size() < count)
        value.Refuse(Format("must have at least %zu %s", count, what));
    return items;
}

std::vector<JsonValue> ReadTwo(const JsonValue& value, const char* what)
{
    std::vector<JsonValue> items = value.AsList();
    if (items.size() != 2)
        value.Refuse(Format("must be a list of two %s", what));
    return items;
}

// Zero is allowed here. The limits are tested in millimetres, before the conversion, so that no
// number from the file reaches ToUnits without a bound.
int ReadLength(const JsonValue& value)
{
    if (value.AsNumber() < 0)
        value.Refuse("must not be negative");
    if (value.AsNumber() > kMaxLength)
        value.Refuse(Format("must be at most %g mm", kMaxLength));
    return ToUnits(value.AsNumber() / kMillimetersPerMeter);
}

// It is never rounded to nothing.
int ReadPositiveLength(const JsonValue& value)
{
    if (value.AsNumber() <= 0)
        value.Refuse("must be greater than 0");
    // Zero and negative numbers are refused above, so the 1 only replaces a positive length that
    // came out as 0 units. It does not hide a 0 in the file.
    return std::max(ReadLength(value), 1);
}

int ReadCoordinate(const JsonValue& value)
{
    if (std::abs(value.AsNumber()) > kMaxCoordinate)
        value.Refuse(Format("must be between -%g and %g mm", kMaxCoordinate, kMaxCoordinate));
    return ToUnits(value.AsNumber() / kMillimetersPerMeter);
}

SYS_Point ReadPoint(const JsonValue& value)
{
    const std::vector<JsonValue> coordinates = ReadTwo(value, "numbers");
    return {ReadCoordinate(coordinates[0]), ReadCoordinate(coordinates[1])};
}

std::vector<SYS_Point> ReadPoints(const JsonValue& value, std::size_t fewest)
{
    std::vector<SYS_Point> points;
    for (const JsonValue& point : ReadAtLeast(value, fewest, "points"))
        points.push_back(ReadPoint(point));
    return points;
}

double ToMillimeters(double units)
{
    return ToMeters(units) * kMillimetersPerMeter;
}

// Where a ring crosses itself, which side is copper has no one answer: the answer that a path over it got changed
// with the way the path was cut into segments, and the findings with it. A ring that only touches itself has one.
void RefuseCrossing(const JsonValue& value, const BoardRing& ring)
{
    const boarddb::Ring edges(ring);
    const auto crossing = edges.FindCrossing();
    if (!crossing)
        return;
    const auto [first, second] = *crossing;
    const SYS_Point a = edges.At(first);
    const SYS_Point b = edges.After(first);
    // The fraction of the way from a to b at which the edges meet. With a.x = 0, b.x = 1000 and a
    // place of 0.25, the message gives x = 250 units, in millimetres.
    const double place = boarddb::CrossingPlace(a, b, edges.At(second), edges.After(second));
    value.Refuse(Format("edges %zu and %zu cross at (%g, %g)", first, second,
                        ToMillimeters(a.x + (static_cast<double>(b.x) - a.x) * place),
                        ToMillimeters(a.y + (static_cast<double>(b.y) - a.y) * place)));
}

// Outlines and holes both come through here, so each needs three points and is tested for crossing
// itself.
BoardRing ReadRing(const JsonValue& value)
{
    BoardRing ring = ReadPoints(value, 3);
    RefuseCrossing(value, ring);
    return ring;
}

iBoardComponent::eComponentType ReadComponentType(const JsonValue& value)
{
    using enum iBoardComponent::eComponentType;
    // A word outside this list is refused; it does not fall back to "other".
    return ReadWord<iBoardComponent::eComponentType>(value, {{"ic", COMPONENT_IC},
                                                             {"resistor", COMPONENT_RESISTOR},
                                                             {"capacitor", COMPONENT_CAPACITOR},
                                                             {"inductor", COMPONENT_INDUCTOR},
                                                             {"connector", COMPONENT_CONNECTOR},
                                                             {"other", COMPONENT_OTHER}});
}

// A pin may name one that comes after it, so this follows the reading of all of them.
void LinkPins(const std::vector<JsonValue>& values, const Names& names, std::vector<BoardPin>& pins)
{
    // The two lists run in parallel: ReadComponent adds one pin for each value, so values[i]
    // describes pins[i]. The names are those of one component, so a pin cannot refer to a pin of
    // another.
    for (std::size_t i = 0; i < pins.size(); ++i)
    {
        pins[i].high = names.FindAll(values[i].ListOrEmpty("high"));
        pins[i].low = names.FindAll(values[i].ListOrEmpty("low"));
        if (const auto other = values[i].Find("pairedWith"))
            pins[i].pairedWith = names.Find(*other);
    }
    // A second pass, because a pair can be judged only when both ends are set: while pin 0 is
    // linked to pin 1, pin 1 has no partner yet. Pins 0 and 1 that name each other pass; if pin 1
    // names pin 2 instead, pin 0 is refused.
    for (int i = 0; i < std::ssize(pins); ++i)
    {
        const int other = pins[i].pairedWith;
        // The test for kNoPin comes first, since that value must not be used as an index.
        if (other != kNoPin && (other == i || pins[other].pairedWith != i))
            values[i]["pairedWith"].Refuse("must name another pin that is paired with this one");
    }
}

class BoardReader
{
public:
    // Callable only on a temporary or a moved reader, because it moves the finished board out and
    // leaves the name tables behind.
    Board Read(const JsonValue& root) &&
    {
        board.name = root["name"].AsName();
        board.clearance = ReadLength(root["clearance"]);
        ReadLayers(root["layers"]);
        ReadEach(root["nets"].AsList(), &BoardReader::ReadNet);
        ReadEach(root.ListOrEmpty("netClasses"), &BoardReader::ReadNetClass);
        ReadEach(root.ListOrEmpty("electricalNets"), &BoardReader::ReadElectricalNet);
        ReadEach(root.ListOrEmpty("components"), &BoardReader::ReadComponent);
        ReadEach(root.ListOrEmpty("vias"), &BoardReader::ReadVia);
        ReadEach(root.ListOrEmpty("paths"), &BoardReader::ReadPath);
        ReadEach(root.ListOrEmpty("areas"), &BoardReader::ReadArea);
        ReadEach(root.ListOrEmpty("fromTos"), &BoardReader::ReadFromTo);
        return std::move(board);
    }

private:
    void ReadEach(const std::vector<JsonValue>& values, void (BoardReader::*read)(const JsonValue&))
    {
        for (const JsonValue& value : values)
            (this->*read)(value);
    }

    // The limit is tested once the whole list is read and counts metal layers alone, so a stack
    // may hold more than 255 layers in all.
    void ReadLayers(const JsonValue& value)
    {
        ReadEach(value.AsList(), &BoardReader::ReadLayer);
        if (std::ranges::count_if(board.layers, &BoardLayer::IsMetal) > kMaxMetalLayers)
            value.Refuse(Format("must have at most %ld metal layers", kMaxMetalLayers));
    }

    void ReadLayer(const JsonValue& value)
    {
        BoardLayer& layer = board.layers.emplace_back();
        layer.name = layers.Define(value["name"]);
        layer.type = ReadWord<eLayerType>(
            value["type"], {{"signal", LAYER_SIGNAL}, {"plane", LAYER_PLANE}, {"dielectric", LAYER_DIELECTRIC}});
        // The thickness is stored in metres, but goes through units first, so it is a whole number
        // of units and at least one.
        layer.thickness = ToMeters(ReadPositiveLength(value["thickness"]));
        layer.permittivity = value.NumberOr("permittivity", 1);
    }

    void ReadNet(const JsonValue& value)
    {
        BoardNet& net = board.nets.emplace_back();
        net.name = nets.Define(value["name"]);
        // An absent voltage leaves the default of BoardNet in place, while an absent frequency is
        // set to 0 below.
        if (const auto voltage = value.Find("voltage"))
            net.voltage = voltage->AsNumber();
        // A negative frequency is not refused: -5 becomes 0, the same as an absent one.
        net.kneeFrequency = std::max(value.NumberOr("kneeFrequency", 0), 0.0);
        net.frequency = std::max(value.NumberOr("frequency", 0), 0.0);
        net.clock = value.BoolOr("clock", false);
        net.ignored = value.BoolOr("ignored", false);
    }

    void ReadNetClass(const JsonValue& value)
    {
        BoardNetClass& netClass = board.netClasses.emplace_back();
        netClass.name = netClasses.Define(value["name"]);
        // A net may be in several classes; the rule of one membership holds for electrical nets
        // alone.
        netClass.nets = nets.FindAll(value["nets"].AsList());
    }

    void ReadElectricalNet(const JsonValue& value)
    {
        // An empty list counts as absent, so an empty "positive" beside a filled "nets" is still
        // an ordinary electrical net.
        const auto hasAny = [&](const char* key) { return !value.ListOrEmpty(key).empty(); };
        // One filled branch is enough to make it a pair. ReadMembers then demands the other as
        // well, so a pair with a single branch is refused.
        const bool isPair = hasAny("positive") || hasAny("negative");
        if (isPair && hasAny("nets"))
            value["nets"].Refuse("must be absent from a differential pair");

        BoardElectricalNet& joined = board.electricalNets.emplace_back();
        joined.name = value["name"].AsString();
        joined.nets = ReadMembers(value[isPair ? "positive" : "nets"]);
        if (isPair)
            joined.negative = ReadMembers(value["negative"]);
        // The name is looked up among the nets and must be one of the members found above. As a
        // net joins only one electrical net, two electrical nets cannot share a name either, and
        // no table of their names is needed.
        const int mainNet = nets.Find(value["name"]);
        if (std::ranges::count(joined.nets, mainNet) + std::ranges::count(joined.negative, mainNet) == 0)
            value["name"].Refuse("must name one of its own nets");
    }

    std::vector<int> ReadMembers(const JsonValue& value)
    {
        const std::vector<JsonValue> names = ReadAtLeast(value, 1, "net");
        // All names are checked before any is added to joinedNets. Added one by one, a net listed
        // twice in the same list would be refused, where FindAll counts it once. The positive
        // branch is added before the negative is read, so a net in both is refused.
        for (const JsonValue& name : names)
        {
            if (joinedNets.contains(nets.Find(name)))
                name.Refuse("the net " + Quoted(name.AsString()) + " is in an electrical net already");
        }
        std::vector<int> members = nets.FindAll(names);
        joinedNets.insert(members.begin(), members.end());
        return members;
    }

    void ReadComponent(const JsonValue& value)
    {
        BoardComponent& component = board.components.emplace_back();
        component.name = components.Define(value["name"]);
        component.type = ReadComponentType(value["type"]);

        // A new table for each component, so that pin names need to be unique only within their
        // component.
        Names pinNames("pin");
        const std::vector<JsonValue> pins = value["pins"].AsList();
        for (const JsonValue& pin : pins)
            component.pins.push_back(ReadPin(pin, pinNames));
        LinkPins(pins, pinNames, component.pins);
    }

    // Leaves out "high", "low" and "pairedWith", which LinkPins fills in when all pin names are
    // known. Without a "net" or a "drill" the pin keeps the defaults of BoardPin.
    BoardPin ReadPin(const JsonValue& value, Names& pinNames) const
    {
        BoardPin pin;
        pin.name = pinNames.Define(value["name"]);
        if (const auto net = value.Find("net"))
            pin.net = nets.Find(*net);
        ReadPlace(value, pin);
        const std::vector<JsonValue> size = ReadTwo(value["size"], "numbers");
        pin.width = ReadPositiveLength(size[0]);
        pin.height = ReadPositiveLength(size[1]);
        pin.angle = value.NumberOr("angle", 0);
        if (const auto drill = value.Find("drill"))
            pin.drill = ReadLength(*drill);
        return pin;
    }

    void ReadVia(const JsonValue& value)
    {
        BoardVia& via = board.vias.emplace_back();
        via.net = nets.Find(value["net"]);
        ReadPlace(value, via);
        via.diameter = ReadPositiveLength(value["diameter"]);
        via.drill = ReadLength(value["drill"]);
    }

    void ReadPlace(const JsonValue& value, BoardPadStack& stack) const
    {
        stack.at = ReadPoint(value["at"]);
        const std::vector<JsonValue> span = ReadTwo(value["layers"], "layers");
        stack.firstLayer = FindMetalLayer(span[0]);
        stack.lastLayer = FindMetalLayer(span[1]);
        // The file may name the two layers in either order: with top = 0 and bottom = 2, bottom to
        // top is stored as 0 to 2. Later code can rely on firstLayer <= lastLayer; both may be the
        // same layer.
        if (stack.firstLayer > stack.lastLayer)
            std::swap(stack.firstLayer, stack.lastLayer);
    }

    void ReadPath(const JsonValue& value)
    {
        // The braces evaluate their parts from left to right, so of several bad members the same
        // one is always reported: net, layer, width, then points.
        board.paths.push_back({nets.Find(value["net"]), FindMetalLayer(value["layer"]),
                               ReadPositiveLength(value["width"]), ReadPoints(value["points"], 2)});
    }

    void ReadArea(const JsonValue& value)
    {
        board.areas.push_back({nets.Find(value["net"]), FindMetalLayer(value["layer"]), ReadRing(value["outline"])});
        for (const JsonValue& hole : value.ListOrEmpty("holes"))
            board.areas.back().holes.push_back(ReadRing(hole));
    }

    void ReadFromTo(const JsonValue& value)
    {
        // The connection is kept with its net and not in a list of the board, so the nets must be
        // complete by now.
        BoardNet& net = board.nets[nets.Find(value["net"])];
        net.fromTos.push_back({ReadPoint(value["from"]), FindMetalLayer(value["fromLayer"]), ReadPoint(value["to"]),
                               FindMetalLayer(value["toLayer"])});
    }

    int FindMetalLayer(const JsonValue& value) const
    {
        // The index counts all layers, not just the metal ones: in a stack of signal, dielectric,
        // signal the metal layers are 0 and 2, and naming layer 1 is refused.
        const int index = layers.Find(value);
        if (!board.layers[index].IsMetal())
            value.Refuse(Quoted(value.AsString()) + " is not a metal layer");
        return index;
    }

    Board board;
    // The index in each of these tables is the position in the board's list of the same kind. An
    // element added to such a list without a Define would shift all later references.
    Names layers{"layer"};
    Names nets{"net"};
    Names netClasses{"net class"};
    Names components{"component"};
    // A net belongs to one electrical net, and to one branch of a pair.
    std::unordered_set<int> joinedNets;
};

} // namespace

Board ReadBoardFile(const std::string& path)
{
    const JsonFile file(path);
    // Checked before the rest, so that a file of another format is refused for its format and not
    // for some member that it lacks. The file must stay alive until Read returns, as the values
    // point into it.
    file.RequireFormat(kFormat);
    return BoardReader().Read(file.GetRoot());
}
