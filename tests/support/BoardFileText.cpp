/*
 * Writes a Board as compact JSON text. BoardFileText makes the outer object and passes the board's
 * lists to List, which calls the Writer once per item, the item's type picking the overload. The
 * board refers to nets, layers and pins by index, and the writer puts names in their place.
 * Lengths come out in millimetres. Keys keep the order in which they were added, because Json is
 * the library's ordered variant.
 */
#include "support/BoardBuilder.h"

#include <nlohmann/json.hpp>

namespace
{

using Json = nlohmann::ordered_json;

double Millimetres(int units)
{
    return units / (kUnitsPerMeter / 1000);
}

// Starting from an array matters for empty input: a default Json is null and would be written as
// null instead of [].
template <class Items, class Convert>
Json List(const Items& items, Convert convert)
{
    Json list = Json::array();
    for (const auto& item : items)
        list.push_back(convert(item));
    return list;
}

// The indexes are not checked, so each must lie within the items. With the layers of TwoLayers,
// {0, 2} gives ["Top", "Bottom"].
template <class Item>
Json Names(const std::vector<int>& indexes, const std::vector<Item>& items)
{
    return List(indexes, [&](int index) { return items[index].name; });
}

// Two numbers in braces make a JSON array, [x, y]. Pairs that each start with a string make an
// object, as in the writer below.
Json Point(SYS_Point point)
{
    return {Millimetres(point.x), Millimetres(point.y)};
}

Json Points(const std::vector<SYS_Point>& points)
{
    return List(points, Point);
}

// Calling it with a part of the board gives that part's JSON.
struct Writer
{
    Json operator()(const BoardLayer& layer) const
    {
        // Indexed by the layer's type, so the names have to stand in the order of the enum's
        // values.
        constexpr const char* kTypes[] = {"signal", "dielectric", "plane"};
        return {{"name", layer.name},
                {"type", kTypes[layer.type]},
                {"thickness", layer.thickness * 1000},
                {"permittivity", layer.permittivity}};
    }

    Json operator()(const BoardNet& net) const
    {
        Json json = {{"name", net.name},
                     {"kneeFrequency", net.kneeFrequency},
                     {"frequency", net.frequency},
                     {"clock", net.clock},
                     {"ignored", net.ignored}};
        // Asks whether there is a voltage, not whether it differs from 0: a net at 0 V gets the
        // key, a net without a voltage does not.
        if (net.voltage)
            json["voltage"] = *net.voltage;
        return json;
    }

    Json operator()(const BoardNetClass& netClass) const
    {
        return {{"name", netClass.name}, {"nets", Names(netClass.nets, board.nets)}};
    }

    // The negative branch decides the shape. Pair("P", "N") gives the name P, positive [P] and
    // negative [N], while ElectricalNet({"A", "B"}) gives the name A and nets [A, B].
    Json operator()(const BoardElectricalNet& joined) const
    {
        Json json = {{"name", joined.name}};
        json[joined.negative.empty() ? "nets" : "positive"] = Names(joined.nets, board.nets);
        if (!joined.negative.empty())
            json["negative"] = Names(joined.negative, board.nets);
        return json;
    }

    Json operator()(const BoardComponent& component) const
    {
        constexpr const char* kTypes[] = {"ic", "resistor", "capacitor", "inductor", "connector", "other"};
        return {{"name", component.name},
                {"type", kTypes[component.type]},
                {"pins", List(component.pins, [&](const BoardPin& pin) { return Pin(pin, component.pins); })}};
    }

    Json operator()(const BoardVia& via) const
    {
        Json json = PadStack(via);
        json["diameter"] = Millimetres(via.diameter);
        return json;
    }

    Json operator()(const BoardPath& path) const
    {
        return {{"net", board.nets[path.net].name},
                {"layer", board.layers[path.layer].name},
                {"width", Millimetres(path.width)},
                {"points", Points(path.points)}};
    }

    Json operator()(const BoardArea& area) const
    {
        return {{"net", board.nets[area.net].name},
                {"layer", board.layers[area.layer].name},
                {"outline", Points(area.outline)},
                {"holes", List(area.holes, Points)}};
    }

    // The high, low and paired pins are indexes into the pins of the same component, so that list
    // has to come along as `siblings`.
    Json Pin(const BoardPin& pin, const std::vector<BoardPin>& siblings) const
    {
        Json json = PadStack(pin);
        json["name"] = pin.name;
        json["size"] = Point({pin.width, pin.height});
        json["angle"] = pin.angle;
        json["high"] = Names(pin.high, siblings);
        json["low"] = Names(pin.low, siblings);
        if (pin.pairedWith != kNoPin)
            json["pairedWith"] = siblings[pin.pairedWith].name;
        return json;
    }

    Json PadStack(const BoardPadStack& stack) const
    {
        Json json = {{"at", Point(stack.at)},
                     {"layers", Names({stack.firstLayer, stack.lastLayer}, board.layers)},
                     {"drill", Millimetres(stack.drill)}};
        if (stack.net != kNoNet)
            json["net"] = board.nets[stack.net].name;
        return json;
    }

    // The board keeps these per net but the text has one list, so each entry carries the name of
    // its net.
    Json FromTos() const
    {
        Json list = Json::array();
        for (const BoardNet& net : board.nets)
            for (const BoardFromTo& fromTo : net.fromTos)
                list.push_back({{"net", net.name},
                                {"from", Point(fromTo.from)},
                                {"fromLayer", board.layers[fromTo.fromLayer].name},
                                {"to", Point(fromTo.to)},
                                {"toLayer", board.layers[fromTo.toLayer].name}});
        return list;
    }

    const Board& board;
};

} // namespace

std::string BoardFileText(const Board& board)
{
    const Writer writer{board};
    const Json json = {{"format", 1},
                       {"name", board.name},
                       {"clearance", Millimetres(board.clearance)},
                       {"layers", List(board.layers, writer)},
                       {"nets", List(board.nets, writer)},
                       {"netClasses", List(board.netClasses, writer)},
                       {"electricalNets", List(board.electricalNets, writer)},
                       {"components", List(board.components, writer)},
                       {"vias", List(board.vias, writer)},
                       {"paths", List(board.paths, writer)},
                       {"areas", List(board.areas, writer)},
                       {"fromTos", writer.FromTos()}};
    // Without an indent, dump gives a single line. It throws if a name is not valid UTF-8.
    return json.dump();
}
