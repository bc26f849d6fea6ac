/*
 * Collects a board call by call and turns it into a Board, then puts finished boards down in other
 * positions and list orders. Builder calls append to one Board whose parts refer to nets and
 * layers by index, so entries are only added at the end. Layers have to come first, because a call
 * that names a layer looks it up at once. Links between pins wait in pinLinks until Build resolves
 * them on a copy. Placement::Apply then moves the coordinates of a board and, if asked, shuffles
 * its lists.
 */
#include "support/BoardBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <stdexcept>

namespace
{

constexpr double kViaDiameter = 0.6;
constexpr double kDrill = 0.3;
constexpr double kDefaultClearance = 0.2;

std::vector<SYS_Point> ToPoints(const MmPoints& points)
{
    return {points.begin(), points.end()};
}

// The size of the list when none has the name.
template <class Item>
int IndexOf(const std::vector<Item>& items, const std::string& name)
{
    return static_cast<int>(std::ranges::find(items, name, &Item::name) - items.begin());
}

// Turns IndexOf's answer for a missing name into an exception, so that no index past the end gets
// into the board. Among equal names the first one wins.
template <class Item>
int ExistingIndex(const std::vector<Item>& items, const std::string& name)
{
    const int index = IndexOf(items, name);
    if (index == std::ssize(items))
        throw std::invalid_argument("The board has nothing named " + name);
    return index;
}

// Cuts a hole in the areas of other nets from firstLayer to lastLayer, both included, if the
// centre of the stack lies inside the outline or on its edge. An undrilled pad cuts nothing. A
// centre that already lies in a hole is left alone, so no second hole is laid over the first.
void CutAntiPad(const BoardPadStack& stack, double diameter, std::vector<BoardArea>& areas)
{
    const auto isIn = [&](const BoardRing& ring) { return SGU::PtInPoly(stack.at, ring) != SGU::POINT_OUTSIDE; };
    for (BoardArea& area : areas)
    {
        const bool isPierced = area.layer >= stack.firstLayer && area.layer <= stack.lastLayer && isIn(area.outline);
        if (stack.drill == 0 || area.net == stack.net || !isPierced || std::ranges::any_of(area.holes, isIn))
            continue;
        BoardRing& hole = area.holes.emplace_back();
        for (SYS_Point offset : Circle({0, 0}, diameter))
            hole.push_back(stack.at + offset);
    }
}

// The indexes that name one pin from another follow the pins to their new places.
void ShufflePins(std::vector<BoardPin>& pins, std::mt19937& random)
{
    // `order` maps a new place to an old index, and `placeOf` the other way round. With order {2,
    // 0, 1}, placeOf is {1, 2, 0}: a pin that named old index 2 now names place 0, which is where
    // that pin went.
    std::vector<int> order(pins.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::shuffle(order, random);
    std::vector<int> placeOf(pins.size());
    for (int place = 0; place < std::ssize(order); ++place)
        placeOf[order[place]] = place;

    std::vector<BoardPin> shuffled;
    for (const int index : order)
    {
        BoardPin& pin = shuffled.emplace_back(pins[index]);
        std::ranges::for_each(pin.high, [&](int& other) { other = placeOf[other]; });
        std::ranges::for_each(pin.low, [&](int& other) { other = placeOf[other]; });
        if (pin.pairedWith != kNoPin)
            pin.pairedWith = placeOf[pin.pairedWith];
    }
    pins = std::move(shuffled);
}

// Nets and layers keep their places, because pins, vias, paths and areas refer to them by index.
// One generator serves all the shuffles in turn, so changing their sequence changes the listings
// that a seed gives.
void ShuffleLists(Board& board, unsigned seed)
{
    std::mt19937 random(seed);
    std::ranges::shuffle(board.paths, random);
    std::ranges::shuffle(board.vias, random);
    std::ranges::shuffle(board.areas, random);
    std::ranges::shuffle(board.components, random);
    for (BoardComponent& component : board.components)
        ShufflePins(component.pins, random);
}

} // namespace

// Rectangle({0, 0}, {60, 40}) gives (0, 0), (60, 0), (60, 40), (0, 40). The first corner is not
// repeated at the end.
MmPoints Rectangle(MmPoint corner, MmPoint opposite)
{
    return {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
}

// The corners lie on the circle, starting on its +x side, and the first is not repeated. The sides
// run inside the circle: with 16 corners and a diameter of 1.0, the middle of a side is 0.5 *
// cos(11.25 degrees), about 0.49, from the centre.
MmPoints Circle(MmPoint centre, double diameter, int corners)
{
    MmPoints points;
    for (int corner = 0; corner < corners; ++corner)
    {
        const double angle = 2 * std::numbers::pi * corner / corners;
        points.push_back({centre.x + diameter / 2 * std::cos(angle), centre.y + diameter / 2 * std::sin(angle)});
    }
    return points;
}

BoardBuilder BoardBuilder::TwoLayers()
{
    return BoardBuilder().Clearance(kDefaultClearance).SignalLayer("Top").Dielectric().PlaneLayer("Bottom");
}

BoardBuilder BoardBuilder::Stripline()
{
    BoardBuilder builder;
    builder.Clearance(kDefaultClearance).PlaneLayer("Top").Dielectric().SignalLayer("Inner");
    return builder.Dielectric().PlaneLayer("Bottom");
}

BoardBuilder BoardBuilder::FourLayers()
{
    BoardBuilder builder;
    builder.Clearance(kDefaultClearance).SignalLayer("Top").Dielectric().PlaneLayer("Ground");
    return builder.Dielectric(1.0).PlaneLayer("Power").Dielectric().SignalLayer("Bottom");
}

BoardBuilder& BoardBuilder::SignalLayer(const std::string& name, double thickness)
{
    return AddLayer(name, LAYER_SIGNAL, thickness, 1);
}

BoardBuilder& BoardBuilder::PlaneLayer(const std::string& name, double thickness)
{
    return AddLayer(name, LAYER_PLANE, thickness, 1);
}

// The layer's index in the name keeps dielectrics apart: FourLayers has Dielectric1, Dielectric3
// and Dielectric5.
BoardBuilder& BoardBuilder::Dielectric(double thickness, double permittivity)
{
    return AddLayer("Dielectric" + std::to_string(board.layers.size()), LAYER_DIELECTRIC, thickness, permittivity);
}

BoardBuilder& BoardBuilder::Clearance(double clearance)
{
    board.clearance = Mm(clearance);
    return *this;
}

BoardBuilder& BoardBuilder::Net(const std::string& name, double kneeFrequency)
{
    const int index = NetIndex(name);
    board.nets[index].kneeFrequency = kneeFrequency;
    return *this;
}

// A voltage of 0 still counts as one, so such a net differs from a net that was never given a
// voltage.
BoardBuilder& BoardBuilder::Supply(const std::string& name, double voltage)
{
    const int index = NetIndex(name);
    board.nets[index].voltage = voltage;
    return *this;
}

BoardBuilder& BoardBuilder::NetClass(const std::string& name, const std::vector<std::string>& nets)
{
    BoardNetClass& netClass = board.netClasses.emplace_back();
    netClass.name = name;
    netClass.nets = NetIndexes(nets);
    return *this;
}

BoardBuilder& BoardBuilder::ElectricalNet(const std::vector<std::string>& nets)
{
    return PairOfBranches(nets, {});
}

BoardBuilder& BoardBuilder::Pair(const std::string& positive, const std::string& negative)
{
    return PairOfBranches({positive}, {negative});
}

// An empty negative side is what makes this a plain electrical net. The positive side needs at
// least one net, or at(0) throws std::out_of_range.
BoardBuilder& BoardBuilder::PairOfBranches(const std::vector<std::string>& positive,
                                           const std::vector<std::string>& negative)
{
    board.electricalNets.push_back({positive.at(0), NetIndexes(positive), NetIndexes(negative)});
    return *this;
}

BoardBuilder& BoardBuilder::Component(const std::string& name, iBoardComponent::eComponentType type)
{
    const std::size_t index = ComponentIndex(name);
    board.components[index].type = type;
    return *this;
}

// The layers must be there already: an unknown one throws here, and a through pin takes the top
// and bottom metal of the moment. The links in the options are only stored, because the pins they
// name may come later.
BoardBuilder& BoardBuilder::Pin(const std::string& name, const std::string& net, MmPoint at, const PinOptions& options)
{
    // Without a dot, find gives npos and npos + 1 wraps to 0, so the whole name serves as both
    // component and pin.
    const std::size_t dot = name.find('.');
    BoardPin pin;
    pin.name = name.substr(dot + 1);
    pin.net = net.empty() ? kNoNet : NetIndex(net);
    pin.at = at;
    pin.firstLayer = LayerIndex(options.through ? "" : options.layer);
    pin.lastLayer = options.through ? BottomLayer() : pin.firstLayer;
    // Half the shorter side: a through pin of 0.3 by 0.3 gets a drill of 0.15. A drill of 0 marks
    // a pad that pierces nothing, which CutAntiPad relies on.
    pin.drill = options.through ? Mm(std::min(options.size.x, options.size.y) / 2) : 0;
    pin.width = Mm(options.size.x);
    pin.height = Mm(options.size.y);
    pin.angle = options.angle;

    const std::size_t component = ComponentIndex(name.substr(0, dot));
    std::vector<BoardPin>& pins = board.components[component].pins;
    pinLinks.push_back({component, static_cast<int>(pins.size()), options});
    pins.push_back(pin);
    return *this;
}

BoardBuilder& BoardBuilder::Capacitor(const std::string& name, const std::string& net1, MmPoint at1,
                                      const std::string& net2, MmPoint at2, const PinOptions& options)
{
    return Component(name, iBoardComponent::COMPONENT_CAPACITOR).AddTwoPins(name, net1, at1, net2, at2, options);
}

BoardBuilder& BoardBuilder::Resistor(const std::string& name, const std::string& net1, MmPoint at1,
                                     const std::string& net2, MmPoint at2, const PinOptions& options)
{
    return Component(name, iBoardComponent::COMPONENT_RESISTOR).AddTwoPins(name, net1, at1, net2, at2, options);
}

BoardBuilder& BoardBuilder::Via(const std::string& net, MmPoint at, const std::string& first, const std::string& last)
{
    // LayerIndex takes an empty name for the top metal layer, so an empty `last` has to be caught
    // here.
    const int lastLayer = last.empty() ? BottomLayer() : LayerIndex(last);
    board.vias.push_back({{NetIndex(net), at, LayerIndex(first), lastLayer, Mm(kDrill)}, Mm(kViaDiameter)});
    return *this;
}

BoardBuilder& BoardBuilder::Path(const std::string& net, const std::string& layer, const MmPoints& points, double width)
{
    board.paths.push_back({NetIndex(net), LayerIndex(layer), Mm(width), ToPoints(points)});
    return *this;
}

// The points must not be empty. Another route of the same net adds two more pins with the same
// names, and a look-up by name then finds the earlier ones.
BoardBuilder& BoardBuilder::Route(const std::string& net, const std::string& layer, const MmPoints& points,
                                  double width)
{
    Pin("U1." + net, net, points.front(), {.layer = layer});
    Pin("U2." + net, net, points.back(), {.layer = layer});
    return Path(net, layer, points, width);
}

BoardBuilder& BoardBuilder::Area(const std::string& net, const std::string& layer, const MmPoints& outline,
                                 const std::vector<MmPoints>& holes)
{
    board.areas.push_back({NetIndex(net), LayerIndex(layer), ToPoints(outline)});
    for (const MmPoints& hole : holes)
        Hole(hole);
    return *this;
}

// Needs an area to have been added before, as it takes the last one in the list.
BoardBuilder& BoardBuilder::Hole(const MmPoints& ring)
{
    board.areas.back().holes.push_back(ToPoints(ring));
    return *this;
}

// Works on the vias, pins and areas added so far, so it belongs after them. Calling it again with
// a larger diameter does not widen the holes, because their centres already lie in one.
BoardBuilder& BoardBuilder::AntiPads(double diameter)
{
    for (const BoardVia& via : board.vias)
        CutAntiPad(via, diameter, board.areas);
    for (const BoardComponent& component : board.components)
        for (const BoardPin& pin : component.pins)
            CutAntiPad(pin, diameter, board.areas);
    return *this;
}

BoardBuilder& BoardBuilder::FromTo(const std::string& net, MmPoint from, MmPoint to, const std::string& layer)
{
    const int index = NetIndex(net);
    board.nets[index].fromTos.push_back({from, LayerIndex(layer), to, LayerIndex(layer)});
    return *this;
}

// Resolves the links on a copy, so the builder itself can be extended and built again.
Board BoardBuilder::Build() const
{
    Board built = board;
    for (const auto& [component, index, options] : pinLinks)
    {
        std::vector<BoardPin>& pins = built.components[component].pins;
        for (const std::string& name : options.high)
            pins[index].high.push_back(ExistingIndex(pins, name));
        for (const std::string& name : options.low)
            pins[index].low.push_back(ExistingIndex(pins, name));
        if (options.pairedWith.empty())
            continue;
        // High and low links are set on the naming pin alone, but a pairing is written to both: if
        // pin 0 names pin 1, pins[0].pairedWith becomes 1 and pins[1].pairedWith becomes 0.
        pins[index].pairedWith = ExistingIndex(pins, options.pairedWith);
        pins[pins[index].pairedWith].pairedWith = index;
    }
    return built;
}

BoardBuilder& BoardBuilder::AddLayer(const std::string& name, eLayerType type, double thickness, double permittivity)
{
    BoardLayer& layer = board.layers.emplace_back();
    layer.name = name;
    layer.type = type;
    // Going through Mm puts the thickness on the grid of database units before it is stored in
    // metres.
    layer.thickness = ToMeters(Mm(thickness));
    layer.permittivity = permittivity;
    return *this;
}

BoardBuilder& BoardBuilder::AddTwoPins(const std::string& name, const std::string& net1, MmPoint at1,
                                       const std::string& net2, MmPoint at2, const PinOptions& options)
{
    return Pin(name + ".1", net1, at1, options).Pin(name + ".2", net2, at2, options);
}

int BoardBuilder::NetIndex(const std::string& name)
{
    const int index = IndexOf(board.nets, name);
    if (index == std::ssize(board.nets))
        board.nets.emplace_back().name = name;
    return index;
}

std::vector<int> BoardBuilder::NetIndexes(const std::vector<std::string>& names)
{
    std::vector<int> indexes;
    for (const std::string& name : names)
        indexes.push_back(NetIndex(name));
    return indexes;
}

std::size_t BoardBuilder::ComponentIndex(const std::string& name)
{
    const std::size_t index = IndexOf(board.components, name);
    if (index == board.components.size())
    {
        board.components.emplace_back().name = name;
        board.components.back().type = iBoardComponent::COMPONENT_IC;
    }
    return index;
}

// Without a name, the top metal layer.
int BoardBuilder::LayerIndex(const std::string& name) const
{
    if (name.empty())
        return static_cast<int>(std::ranges::find_if(board.layers, &BoardLayer::IsMetal) - board.layers.begin());
    return ExistingIndex(board.layers, name);
}

// Searches from the bottom up. The distance of a reverse iterator to rend() is one more than the
// index: the last of the 7 layers of FourLayers has distance 7 and index 6. Without a metal layer
// the result is -1.
int BoardBuilder::BottomLayer() const
{
    const auto bottom = std::find_if(board.layers.rbegin(), board.layers.rend(), std::mem_fn(&BoardLayer::IsMetal));
    return static_cast<int>(board.layers.rend() - bottom) - 1;
}

// With `mirrored` and 90 degrees, (10, 5) first becomes (-10, 5) and then (-5, -10); turning
// before mirroring would give (5, 10). Rounding absorbs cosines that miss 0 by a hair, but at odd
// angles it can shift a coordinate by up to half a unit.
SYS_Point Placement::Apply(SYS_Point point) const
{
    const double radians = degrees * std::numbers::pi / 180;
    const double x = mirrored ? -point.x : point.x;
    const SYS_Point turned{RoundToInt(x * std::cos(radians) - point.y * std::sin(radians)),
                           RoundToInt(x * std::sin(radians) + point.y * std::cos(radians))};
    return turned + offset;
}

const std::vector<NamedPlacement>& Placements()
{
    // Built at the first call and shared by later ones, so the reference may be kept. Fields left
    // out of an entry have their defaults, which makes the first entry change nothing.
    static const std::vector<NamedPlacement> placements = {
        {"as drawn", {}},
        {"backwards", {.reversed = true}},
        {"moved", {.offset = {200, -200}}},
        {"moved far", {.offset = {600, -650}}},
        {"mirrored", {.mirrored = true}},
        {"turned by 30", {.degrees = 30}},
        {"turned by 45", {.degrees = 45}},
        {"turned by 90", {.degrees = 90}},
        {"turned by -137", {.degrees = -137}},
        {"turned by -137 and mirrored", {.mirrored = true, .degrees = -137}},
        {"turned by 200 and backwards", {.degrees = 200, .reversed = true}},
        {"all at once", {.mirrored = true, .degrees = 200, .offset = {600, -650}, .reversed = true}},
        {"listed in another order", {.listing = 1}},
        {"listed in another order again", {.listing = 2}},
        {"listed in a third order", {.listing = 3}},
        {"listed in another order and turned by 45", {.degrees = 45, .listing = 4}}};
    return placements;
}

Board Placement::Apply(Board board) const
{
    const auto place = [this](SYS_Point& point) { point = Apply(point); };
    const auto placeAll = [&](std::vector<SYS_Point>& points) {
        std::ranges::for_each(points, place);
        if (reversed)
            std::reverse(points.begin(), points.end());
    };

    for (BoardNet& net : board.nets)
    {
        std::ranges::for_each(net.fromTos, place, &BoardFromTo::from);
        std::ranges::for_each(net.fromTos, place, &BoardFromTo::to);
    }
    for (BoardComponent& component : board.components)
    {
        for (BoardPin& pin : component.pins)
        {
            place(pin.at);
            // Mirroring x turns a direction a into 180 - a, which for a pad with just a width and
            // a height comes to the same as -a. With `mirrored` and 200 degrees, a pad at 30 ends
            // up at 170.
            pin.angle = degrees + (mirrored ? -pin.angle : pin.angle);
        }
    }
    std::ranges::for_each(board.vias, place, &BoardVia::at);
    std::ranges::for_each(board.paths, placeAll, &BoardPath::points);
    for (BoardArea& area : board.areas)
    {
        placeAll(area.outline);
        std::ranges::for_each(area.holes, placeAll);
    }
    if (listing != 0)
        ShuffleLists(board, listing);
    return board;
}
