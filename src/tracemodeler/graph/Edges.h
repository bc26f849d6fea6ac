#pragma once

#include "host/HighSpeed.h"
#include "tracemodeler/graph/Piece.h"

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <vector>

struct cTMPadLayer
{
    int layer = 0;
    PadStackGeometry geometry;
};

struct cTMPadGeometry
{
    // Unless one at the same place is there already.
    void AddNode(cTMNode& node);

    PadStackPlace place;
    PadStackHole hole;
    // Both newest first.
    std::vector<cTMPadLayer> layers;
    std::vector<cTMNode*> nodes;
};

// A node lists an edge as often as the edge lists the node.
class cTMEdge
{
public:
    enum eKind
    {
        KIND_TRACE = 0,
        KIND_PIN = 1,
        KIND_VIA = 2,
        KIND_FROM_TO = 3
    };

    virtual ~cTMEdge() = default;

    cTMEdge(const cTMEdge&) = delete;
    cTMEdge& operator=(const cTMEdge&) = delete;

    virtual cTMPadGeometry* GetGeometry() { return nullptr; }
    // Of a trace edge, that of its first piece.
    virtual ODB_DRCENet GetENet(const ODB_DRCHighSpeed& provider) const = 0;

    // Joins the two both ways, unless the edge has a node at that place already.
    void AttachNode(cTMNode& node);
    // Parts the two both ways.
    void DetachNode(cTMNode& node);
    // Moves one end of the edge from one node to another.
    virtual void ReplaceNode(cTMNode& old, cTMNode& replacement);

    const eKind kind;
    // Newest first.
    std::vector<cTMNode*> nodes;

protected:
    explicit cTMEdge(eKind kind) : kind(kind) {}

private:
    friend class NGraph;

    std::list<std::unique_ptr<cTMEdge>>::iterator cell;
};

// One conductor of a cross section.
struct cTMEdgeConductor
{
    // In metres; the position is that of its centre, from the right side of the first trace piece.
    double position = 0;
    double width = 0;
    int layer = 0;
    const cSegmet* piece = nullptr;
    bool isArea = false;
};

// The trace pieces, of which there must be one, and then the area pieces.
std::vector<cTMEdgeConductor> BuildEdgeConductors(const cTMPieces& tracePieces, const cTMPieces& areaPieces);

// Pieces of traces that run side by side, and the strips of metal around them.
class cTMTraceEdge final : public cTMEdge
{
public:
    cTMTraceEdge() : cTMEdge(KIND_TRACE) {}

    ODB_DRCENet GetENet(const ODB_DRCHighSpeed& provider) const override;
    void ReplaceNode(cTMNode& old, cTMNode& replacement) override;

    // Sets the conductors and the reference layers, once the pieces are laid out.
    void Finish(const ODB_DRCHighSpeed& provider);

    std::array<int, 2> referenceLayers = {-1, -1};
    // Never empty in a graph.
    cTMPieces tracePieces;
    cTMPieces areaPieces;
    std::optional<std::vector<cTMEdgeConductor>> conductors;
};

// Null for an edge of another kind.
const cTMTraceEdge* AsTraceEdge(const cTMEdge& edge);

class cTMPadEdge : public cTMEdge
{
public:
    cTMPadGeometry* GetGeometry() override { return &geometry; }
    ODB_DRCENet GetENet(const ODB_DRCHighSpeed& provider) const override { return provider.GetElecNet(pad); }

    cTMPadGeometry geometry;
    const ODB_DRCPadStack pad;

protected:
    cTMPadEdge(eKind kind, const ODB_DRCPadStack& pad) : cTMEdge(kind), pad(pad) {}
};

class cTMPinEdge final : public cTMPadEdge
{
public:
    explicit cTMPinEdge(const ODB_DRCPadStack& pin) : cTMPadEdge(KIND_PIN, pin) {}
};

class cTMViaEdge final : public cTMPadEdge
{
public:
    explicit cTMViaEdge(const ODB_DRCPadStack& via) : cTMPadEdge(KIND_VIA, via) {}
};

class cTMFromToEdge final : public cTMEdge
{
public:
    cTMFromToEdge(const ODB_DRCFromTo& fromTo, const FromToPars& pars)
        : cTMEdge(KIND_FROM_TO), length(pars.length), firstLayer(pars.firstLayer), secondLayer(pars.secondLayer),
          fromTo(fromTo)
    {}

    ODB_DRCENet GetENet(const ODB_DRCHighSpeed& provider) const override { return provider.GetElecNet(fromTo); }

    // In metres.
    const double length;
    const int firstLayer;
    const int secondLayer;
    const ODB_DRCFromTo fromTo;
};
