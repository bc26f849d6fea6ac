#pragma once

#include "host/BoardHandles.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// A board as the host keeps it. Lengths are in database units. A net is named by its index in Board::nets and a
// layer by its index in Board::layers, which counts the dielectrics too.

constexpr int kNoNet = -1;
constexpr int kNoPin = -1;

// A closed outline, in either direction; the last point does not repeat the first.
using BoardRing = std::vector<SYS_Point>;

struct BoardLayer final : iBoardStackupLayer
{
    double GetPermittivity(double /*frequency*/) const override { return permittivity; }
    bool IsMetal() const { return type != LAYER_DIELECTRIC; }

    std::string name;
    eLayerType type = LAYER_SIGNAL;
    // In metres.
    double thickness = 0;
    double permittivity = 1;
};

// A connection still to be routed.
struct BoardFromTo
{
    SYS_Point from;
    int fromLayer = 0;
    SYS_Point to;
    int toLayer = 0;
};

struct BoardNet final : iBoardNet
{
    const char* GetName() const override { return name.c_str(); }
    bool HasUnroutedSegments() const override { return !fromTos.empty(); }

    std::string name;
    // Only a power-supply net has one.
    std::optional<double> voltage;
    // In hertz; 0 when not known.
    double kneeFrequency = 0;
    double frequency = 0;
    bool clock = false;
    bool ignored = false;
    std::vector<BoardFromTo> fromTos;
};

struct BoardNetClass final : iBoardNetClass
{
    const char* GetName() const override { return name.c_str(); }

    std::string name;
    std::vector<int> nets;
};

// Nets joined by series components. A net that is listed in none is an electrical net by itself.
struct BoardElectricalNet
{
    // The name of its main net.
    std::string name;
    // Of a differential pair, the positive branch.
    std::vector<int> nets;
    // Empty unless it is a differential pair.
    std::vector<int> negative;
};

// What pins and vias have in common: a pad on every metal layer from the first down to the last.
struct BoardPadStack
{
    int net = kNoNet;
    SYS_Point at;
    int firstLayer = 0;
    int lastLayer = 0;
    // 0 without a hole.
    int drill = 0;
};

struct BoardPin final : iBoardPin, BoardPadStack
{
    // Of its rectangular pad, counter-clockwise.
    BoardRing GetCorners() const;

    std::string name;
    int width = 0;
    int height = 0;
    // In degrees, counter-clockwise.
    double angle = 0;
    // These three are indexes of pins of the same component.
    std::vector<int> high;
    std::vector<int> low;
    int pairedWith = kNoPin;
};

struct BoardComponent final : iBoardComponent
{
    std::unique_ptr<PowerReferenceDescription> DescribePowerReference(const iBoardPin& pin) const override;

    std::string name;
    eComponentType type = COMPONENT_OTHER;
    std::vector<BoardPin> pins;
};

struct BoardVia : BoardPadStack
{
    int diameter = 0;
};

struct BoardPath
{
    int net = kNoNet;
    int layer = 0;
    int width = 0;
    std::vector<SYS_Point> points;
};

struct BoardArea
{
    int net = kNoNet;
    int layer = 0;
    BoardRing outline;
    std::vector<BoardRing> holes;
};

// A database that was loaded from a board points into it: the board must stay as it is, and where it is.
struct Board
{
    std::string name;
    // The gap between a trace and an area on its layer.
    int clearance = 0;
    // From top to bottom.
    std::vector<BoardLayer> layers;
    std::vector<BoardNet> nets;
    std::vector<BoardNetClass> netClasses;
    std::vector<BoardElectricalNet> electricalNets;
    std::vector<BoardComponent> components;
    std::vector<BoardVia> vias;
    std::vector<BoardPath> paths;
    std::vector<BoardArea> areas;
};
