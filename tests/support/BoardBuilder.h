#pragma once

#include "boarddb/Board.h"
#include "host/Units.h"

#include <string>
#include <vector>

// A length in millimetres, as database units.
constexpr int Mm(double millimetres)
{
    return ToUnits(millimetres / 1000);
}

// A point in millimetres.
struct MmPoint
{
    double x = 0;
    double y = 0;

    constexpr operator SYS_Point() const { return {Mm(x), Mm(y)}; }
};

using MmPoints = std::vector<MmPoint>;

MmPoints Rectangle(MmPoint corner, MmPoint opposite);
MmPoints Circle(MmPoint centre, double diameter, int corners = 16);

struct PinOptions
{
    // Empty for the top layer.
    std::string layer;
    // A drilled pin with a pad on every metal layer.
    bool through = false;
    MmPoint size = {0.3, 0.3};
    double angle = 0;
    // Pins of the same component, which may be added later. One pin of a pair naming the other is enough.
    std::vector<std::string> high;
    std::vector<std::string> low;
    std::string pairedWith;
};

// Makes a board in a few lines, in millimetres. A net comes into being when it is first named.
//
//     const Board board = BoardBuilder::TwoLayers()
//                             .Supply("GND", 0)
//                             .Area("GND", "Bottom", Rectangle({0, 0}, {60, 40}), {Rectangle({29, 5}, {31, 35})})
//                             .Route("CLK", "Top", {{5, 20}, {55, 20}});
class BoardBuilder
{
public:
    static constexpr double kTraceWidth = 0.15;

    // Copper is 0.035 thick and the clearance 0.2. Dielectrics have a permittivity of 4.3 and are 0.2 thick, but
    // for the 1.0 between Ground and Power of FourLayers.
    static BoardBuilder TwoLayers();  // Top, Bottom (a plane)
    static BoardBuilder Stripline();  // Top (a plane), Inner, Bottom (a plane)
    static BoardBuilder FourLayers(); // Top, Ground (a plane), Power (a plane), Bottom

    // A stack-up of one's own, from the top.
    BoardBuilder& SignalLayer(const std::string& name, double thickness = 0.035);
    BoardBuilder& PlaneLayer(const std::string& name, double thickness = 0.035);
    BoardBuilder& Dielectric(double thickness = 0.2, double permittivity = 4.3);
    BoardBuilder& Clearance(double clearance);

    BoardBuilder& Net(const std::string& name, double kneeFrequency = 0);
    BoardBuilder& Supply(const std::string& name, double voltage);
    BoardBuilder& NetClass(const std::string& name, const std::vector<std::string>& nets);
    // Both are named after their first net.
    BoardBuilder& ElectricalNet(const std::vector<std::string>& nets);
    BoardBuilder& Pair(const std::string& positive, const std::string& negative);
    BoardBuilder& PairOfBranches(const std::vector<std::string>& positive, const std::vector<std::string>& negative);

    BoardBuilder& Component(const std::string& name, iBoardComponent::eComponentType type);
    // The name is "component.pin"; a component that is new is a chip. An empty net leaves the pin without one.
    BoardBuilder& Pin(const std::string& name, const std::string& net, MmPoint at, const PinOptions& options = {});
    // With the pins "1" and "2".
    BoardBuilder& Capacitor(const std::string& name, const std::string& net1, MmPoint at1, const std::string& net2,
                            MmPoint at2, const PinOptions& options = {});
    BoardBuilder& Resistor(const std::string& name, const std::string& net1, MmPoint at1, const std::string& net2,
                           MmPoint at2, const PinOptions& options = {});

    // 0.6 across, with a drill of 0.3. Without layers it goes through the whole board.
    BoardBuilder& Via(const std::string& net, MmPoint at, const std::string& first = "", const std::string& last = "");
    BoardBuilder& Path(const std::string& net, const std::string& layer, const MmPoints& points,
                       double width = kTraceWidth);
    // A path with a chip's pin at each end: "U1.<net>" at its start and "U2.<net>" at its finish.
    BoardBuilder& Route(const std::string& net, const std::string& layer, const MmPoints& points,
                        double width = kTraceWidth);
    BoardBuilder& Area(const std::string& net, const std::string& layer, const MmPoints& outline,
                       const std::vector<MmPoints>& holes = {});
    // Adds a hole to the latest area.
    BoardBuilder& Hole(const MmPoints& ring);
    // Cuts a round hole around each via and drilled pin so far out of the areas of other nets that it goes through.
    BoardBuilder& AntiPads(double diameter = 1.0);
    BoardBuilder& FromTo(const std::string& net, MmPoint from, MmPoint to, const std::string& layer = "");

    // Throws std::invalid_argument for a layer or a pin that was named but does not exist.
    Board Build() const;
    operator Board() const { return Build(); }

private:
    struct PinLinks
    {
        std::size_t component = 0;
        int pin = 0;
        PinOptions options;
    };

    BoardBuilder& AddLayer(const std::string& name, eLayerType type, double thickness, double permittivity);
    BoardBuilder& AddTwoPins(const std::string& name, const std::string& net1, MmPoint at1, const std::string& net2,
                             MmPoint at2, const PinOptions& options);
    int NetIndex(const std::string& name);
    std::vector<int> NetIndexes(const std::vector<std::string>& names);
    std::size_t ComponentIndex(const std::string& name);
    int LayerIndex(const std::string& name) const;
    int BottomLayer() const;

    Board board;
    std::vector<PinLinks> pinLinks;
};

// The same board put down another way, which must not change what is found on it.
struct Placement
{
    // In this order: x becomes -x, the board turns counter-clockwise about the origin, and it moves.
    bool mirrored = false;
    double degrees = 0;
    MmPoint offset;
    // Paths and rings run the other way.
    bool reversed = false;
    // Not 0: the paths, vias, areas and components, and the pins of each component, are listed in another order,
    // shuffled from this seed. Nothing moves.
    unsigned listing = 0;

    SYS_Point Apply(SYS_Point point) const;
    Board Apply(Board board) const;
};

struct NamedPlacement
{
    std::string name;
    Placement placement;
};

// The ways of putting a board down that the tests try, the board as drawn first.
const std::vector<NamedPlacement>& Placements();

// What a board file of this board holds.
std::string BoardFileText(const Board& board);
