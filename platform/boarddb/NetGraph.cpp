/*
 * Builds the connection graph of an electrical net and leaves it in the net's store. Junctions
 * first merges all pads, areas and path ends that touch into numbered groups. GraphBuilder then
 * makes an edge for each pin, via and path and leads its ports to the node of the group they fall
 * in. Edges for series components come last, as they borrow the nodes of the pins' edges.
 */
#include "boarddb/NetGraph.h"

#include "boarddb/Contacts.h"
#include "boarddb/store/Store.h"

#include <map>
#include <tuple>
#include <unordered_map>

namespace boarddb
{
namespace
{

// Sorts the path ends, pads and areas of an electrical net into junctions. Each of them is a place, with a number.
class Junctions
{
public:
    explicit Junctions(const AssNet& assNet)
    {
        for (const Net* net : assNet.nets)
        {
            // A fresh list for each net keeps path ends from joining pads of another net. All pins
            // and vias must be in it before the first path end is looked up.
            SpatialList<const PadStack> stacks;
            for (const Pin* pin : net->pins)
                AddStack(*pin, stacks);
            for (const Via* via : net->vias)
                AddStack(*via, stacks);
            for (const Path* path : net->paths)
                for (eEnd end : {END_START, END_FINISH})
                    AddEnd(*path, end, stacks);
        }
    }

    // The same number for all that is in one junction.
    int Of(const Pad& pad) { return Root(PlaceOf(&pad)); }
    int Of(const Path& path, eEnd end) { return Root(PlaceOf(path, end)); }

private:
    void AddStack(const PadStack& stack, SpatialList<const PadStack>& stacks)
    {
        stacks.Add(&stack, stack.shape.GetBox());
        // Pads of one stack are not joined with each other here, since it is the stack's edge that
        // links the layers.
        for (const Pad* pad : stack.pads)
            for (const Area* area : AreasTouching(*pad))
                Join(PlaceOf(pad), PlaceOf(area));
    }

    void AddEnd(const Path& path, eEnd end, const SpatialList<const PadStack>& stacks)
    {
        const SYS_Point point = path.ends[end];
        const int place = PlaceOf(path, end);
        // A stack under the end counts only if it has a pad on the path's layer, so a path may end
        // over a buried via without joining it.
        for (const PadStack* stack : stacks.Find({point, point}))
            if (const Pad* pad = stack->FindPad(path.layer); pad && stack->shape.Contains(point))
                Join(place, PlaceOf(pad));
        for (const Area* area : AreasAt(point, *path.layer, *path.net))
            Join(place, PlaceOf(area));
    }

    int PlaceOf(const Record* padOrArea) { return PlaceIn(copperPlaces, padOrArea); }

    int PlaceOf(const Path& path, eEnd end)
    {
        // Ends of one net that meet at the same point of a layer share this key, and so are in one
        // junction without any Join.
        return PlaceIn(endPlaces, std::tuple(path.net->index, path.layer->index, path.ends[end]));
    }

    template <class Map>
    int PlaceIn(Map& places, const typename Map::key_type& key)
    {
        // A new place gets the next free number and starts as its own parent, that is, as a
        // junction of one.
        const auto [entry, isNew] = places.try_emplace(key, static_cast<int>(parents.size()));
        if (isNew)
            parents.push_back(entry->second);
        return entry->second;
    }

    int Root(int place)
    {
        // Each step also links the place to its grandparent, which shortens later walks. In the
        // chain 0, 1, 2, 3 with root 3, a walk from 0 links 0 to 2, goes on to 2 and ends at 3.
        while (parents[place] != place)
            place = parents[place] = parents[parents[place]];
        return place;
    }

    // Harmless when both are joined already, as the root is then set to itself. A join can change
    // the root of a place, so numbers from Of hold only because the constructor does all the
    // joining.
    void Join(int a, int b) { parents[Root(a)] = Root(b); }

    std::unordered_map<const Record*, int> copperPlaces;
    std::map<std::tuple<int, int, SYS_Point>, int> endPlaces;
    std::vector<int> parents;
};

// The second pin of the series component whose first pin this is, or null.
Pin* SeriesPartner(const Pin& pin)
{
    const iBoardComponent::eComponentType type = pin.comp->source->type;
    const bool isPassive = type == iBoardComponent::COMPONENT_RESISTOR ||
                           type == iBoardComponent::COMPONENT_CAPACITOR || type == iBoardComponent::COMPONENT_INDUCTOR;
    Pin* other = pin.nextOfComp;
    // The second pin has no next one, so each component is met once, from its first pin.
    if (!isPassive || pin.comp->pins.GetCount() != 2 || !other || !other->net)
        return nullptr;
    // A component with both pins on one net adds no link, and one that leads to another electrical
    // net is outside this graph.
    return other->net != pin.net && other->net->assNet == pin.net->assNet ? other : nullptr;
}

const SYS_String* PortName(eEnd end)
{
    // Never freed, so that ports can point at the names until the program ends.
    static const auto* const names = new AtEnds<SYS_String>{kStartPortName, kFinishPortName};
    return &(*names)[end];
}

class GraphBuilder
{
public:
    explicit GraphBuilder(const AssNet& assNet) : store(*assNet.store), graph(store.graphs.Create()), junctions(assNet)
    {}

    Graph& GetGraph() const { return graph; }

    void AddCopper(const Net& net)
    {
        for (Pin* pin : net.pins)
            AddStackEdge(*pin, EDGE_PIN, pin).pin = pin;
        for (Via* via : net.vias)
            AddStackEdge(*via, EDGE_VIA, nullptr).via = via;
        for (Path* path : net.paths)
            AddPathEdge(*path);
    }

    void AddSeriesComponents(const Net& net)
    {
        for (Pin* first : net.pins)
            if (Pin* second = SeriesPartner(*first))
                AddSeriesEdge(*first, *second);
    }

private:
    GraphEdge& AddStackEdge(PadStack& stack, eEdgeFlag kind, Pin* pin)
    {
        stack.edge = &AddEdge(kind);
        // A pad that touches nothing gets no port, so a stack's edge may have fewer ports than
        // pads, or none.
        for (Pad* pad : stack.pads)
            if (IsConnected(*pad))
                AddPort(*stack.edge, NodeOf(junctions.Of(*pad))).pin = pin;
        return *stack.edge;
    }

    void AddPathEdge(Path& path)
    {
        path.edge = &AddEdge(EDGE_PATH);
        path.edge->path = &path;
        for (eEnd end : {END_START, END_FINISH})
            AddPort(*path.edge, NodeOf(junctions.Of(path, end))).name = PortName(end);
    }

    // One port for each pin is enough, since the pin's own edge joins its layers.
    void AddSeriesEdge(Pin& first, Pin& second)
    {
        GraphEdge& edge = AddEdge(EDGE_SERIES);
        // A pin whose edge has no port is left out, and the series edge then has fewer than two.
        for (Pin* pin : {&first, &second})
            if (const GraphPort* own = pin->edge->ports.Next(nullptr))
                AddPort(edge, *own->node).pin = pin;
    }

    GraphEdge& AddEdge(eEdgeFlag kind)
    {
        GraphEdge& edge = store.graphEdges.Create();
        edge.graph = &graph;
        edge.flags = kind;
        graph.edges.Append(edge);
        return edge;
    }

    GraphPort& AddPort(GraphEdge& edge, GraphNode& node)
    {
        GraphPort& port = store.graphPorts.Create();
        port.edge = &edge;
        port.node = &node;
        edge.ports.Append(port);
        node.ports.Append(port);
        return port;
    }

    GraphNode& NodeOf(int junction)
    {
        // Looking up a new junction inserts null, and the reference lets the new node be stored in
        // that same entry.
        GraphNode*& node = nodes[junction];
        if (!node)
            node = &store.graphNodes.Create();
        return *node;
    }

    // Must stay ahead of graph, which is created in it: members are initialized in the order of
    // their declaration.
    Store& store;
    Graph& graph;
    Junctions junctions;
    std::unordered_map<int, GraphNode*> nodes;
};

} // namespace

Graph& BuildNetGraph(AssNet& assNet)
{
    GraphBuilder builder(assNet);
    for (const Net* net : assNet.nets)
        builder.AddCopper(*net);
    // A second pass, because the partner pin is on another net and has its edge only after
    // AddCopper ran for that net.
    for (const Net* net : assNet.nets)
        builder.AddSeriesComponents(*net);
    return builder.GetGraph();
}

} // namespace boarddb
