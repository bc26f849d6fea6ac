/*
 * Fills a Store from a Board. LoadData_i runs the steps of StoreFiller in an order that matters:
 * layers and nets come first because pins, vias, paths and areas look them up by index, and the
 * stackup and index step come after the copper from which they are derived. Records keep pointers
 * to the board's own layers, nets, pins and names, so the board must outlive the store and must
 * not move them.
 */
#include "boarddb/Blots.h"
#include "boarddb/IndexStep.h"
#include "boarddb/store/Store.h"
#include "host/Database.h"
#include "host/Host.h"
#include "host/Progress.h"
#include "host/Units.h"

#include <algorithm>

using namespace boarddb;

namespace
{

// In ohm metres.
constexpr double kCopperResistivity = 1.724e-8;

layer_stackup_pars StackupPars(const Layer& layer)
{
    const BoardLayer& source = *layer.source;
    if (!source.IsMetal())
        return {-1, source.name, STACKUP_DIELECTRIC, source.thickness, source.permittivity, 0};
    const eStackupType type = layer.IsSheet() ? STACKUP_PLANE : STACKUP_SIGNAL;
    return {layer.metal, source.name, type, source.thickness, source.permittivity, kCopperResistivity};
}

// Walks the layers away from that side.
template <class Iterator>
void FindNearestSheets(eSide side, Iterator begin, Iterator end)
{
    // A layer is given the sheet met before it, so a sheet is never its own nearest one, and
    // layers ahead of the first sheet get null. For signal, sheet, signal the walk gives null,
    // null and the sheet.
    const Layer* sheet = nullptr;
    std::for_each(begin, end, [&](Layer* layer) {
        layer->nearestSheet[side] = sheet;
        if (layer->IsSheet())
            sheet = layer;
    });
}

// The innermost hole of another area around the outline. Its own outline is larger, so parents never form a circle.
MetalArea* FindHoleAround(const MetalArea& outline)
{
    MetalArea* innermost = nullptr;
    // One vertex is enough to find the candidates, since the box of a hole that encloses the
    // outline also holds each of its vertices.
    const SYS_Point vertex = outline.ring->At(0);
    for (MetalArea* hole : outline.area->layer->metalAreas.Find(Grown({vertex, vertex}, kEdgeTolerance)))
    {
        // A hole's parent is the outline of its own area. Asking for a strictly larger one also
        // rules out the holes of this very outline, whose parent is equal in size.
        if (hole->type != METAL_HOLE || hole->parent->ring->GetDoubleArea() <= outline.ring->GetDoubleArea())
            continue;
        const bool isSmaller = !innermost || hole->ring->GetDoubleArea() < innermost->ring->GetDoubleArea();
        if (isSmaller && hole->ring->Encloses(*outline.ring))
            innermost = hole;
    }
    return innermost;
}

// Layers and nets have the same indexes in their tables as on the board.
class StoreFiller
{
public:
    StoreFiller(const Board& board, Store& store) : board(board), store(store) { store.clearance = board.clearance; }

    void LoadLayers()
    {
        for (const BoardLayer& source : board.layers)
        {
            Layer& layer = CreateNamed(store.layers, source);
            layer.type = source.type;
            if (!source.IsMetal())
                continue;
            // Counts metal layers only and is the index into metalLayers. For metal, dielectric,
            // metal the two metal layers get 0 and 1, while their indexes in the layer table are 0
            // and 2.
            layer.metal = static_cast<int>(store.metalLayers.size());
            store.metalLayers.push_back(&layer);
        }
    }

    void LoadNets()
    {
        for (const BoardNet& source : board.nets)
        {
            Net& net = CreateNamed(store.nets, source);
            net.store = &store;
            store.netsBySource[&source] = &net;
        }
        // Classes and electrical nets refer to nets by index, so all nets must be there before the
        // first of them is loaded.
        for (const BoardNetClass& source : board.netClasses)
            LoadNetClass(source);
        for (const BoardElectricalNet& source : board.electricalNets)
            LoadElectricalNet(source.name, source.nets, source.negative);
        for (Net* net : store.nets)
        {
            // A net that no electrical net lists gets one of its own. From-tos, pad stacks and
            // paths use net.eNet without a check, so this must come before them.
            if (!net->assNet)
                LoadElectricalNet(net->source->name, {net->index}, {});
            for (const BoardFromTo& source : net->source->fromTos)
                LoadFromTo(*net, source);
        }
    }

    void LoadComponents()
    {
        for (const BoardComponent& source : board.components)
        {
            Comp& comp = CreateNamed(store.comps, source);
            // Pins are paired in a second pass because pairedWith is an index into this list and
            // may name a pin further on. When both pins name each other, the check of pair keeps
            // the second from making another pair.
            std::vector<Pin*> pins;
            for (const BoardPin& pin : source.pins)
                pins.push_back(&LoadPin(comp, pin));
            for (Pin* pin : pins)
                if (pin->source->pairedWith != kNoPin && !pin->pair)
                    PairPins(*pin, *pins[pin->source->pairedWith]);
        }
    }

    void LoadRoutes()
    {
        for (const BoardVia& source : board.vias)
            LoadVia(source);
        for (const BoardPath& source : board.paths)
            LoadPath(source);
    }

    void LoadAreas()
    {
        for (const BoardArea& source : board.areas)
            LoadArea(source);
        // Waits for all areas, because the hole around an outline may belong to an area that comes
        // later on the board.
        for (MetalArea* contour : store.metalAreas)
            if (contour->type == METAL_OUTLINE)
                contour->parent = FindHoleAround(*contour);
    }

    // Which planes are unbroken sheets is known only once the areas are there.
    void DescribeStackup()
    {
        for (const Layer* layer : store.layers)
            store.stackup.push_back(StackupPars(*layer));
        // SIDE_TOP thus holds the nearest sheet with a lower metal index, and SIDE_BOTTOM the
        // nearest with a higher one.
        FindNearestSheets(SIDE_TOP, store.metalLayers.begin(), store.metalLayers.end());
        FindNearestSheets(SIDE_BOTTOM, store.metalLayers.rbegin(), store.metalLayers.rend());
    }

private:
    template <class T, class Source>
    static T& CreateNamed(Table<T>& table, const Source& source)
    {
        T& record = table.Create();
        record.source = &source;
        record.name = &source.name;
        return record;
    }

    void LoadNetClass(const BoardNetClass& source)
    {
        NetClass& netClass = CreateNamed(store.netClasses, source);
        netClass.store = &store;
        for (int net : source.nets)
            netClass.nets.Add(store.nets[net]);
        store.netClassesBySource[&source] = &netClass;
    }

    void LoadElectricalNet(const std::string& name, const std::vector<int>& nets, const std::vector<int>& negative)
    {
        AssNet& assNet = store.assNets.Create();
        assNet.store = &store;
        assNet.name = &name;
        // Without negative nets there is a single branch and no twin is set. With them, eNet is
        // the positive branch, and the two branches point at each other.
        assNet.eNet = &LoadBranch(assNet, nets, negative.empty() ? BRANCH_NONE : BRANCH_POSITIVE);
        if (negative.empty())
            return;
        assNet.eNet->twin = &LoadBranch(assNet, negative, BRANCH_NEGATIVE);
        assNet.eNet->twin->twin = assNet.eNet;
    }

    // It is named after the main net if it has that, and else after its first.
    ENet& LoadBranch(AssNet& assNet, const std::vector<int>& nets, eDiffBranch branch)
    {
        ENet& eNet = store.eNets.Create();
        // One net without a voltage clears this for the whole branch.
        eNet.isSupply = true;
        for (int index : nets)
        {
            Net& net = *store.nets[index];
            net.assNet = &assNet;
            net.eNet = &eNet;
            net.branch = branch;
            assNet.nets.Append(net);
            eNet.isSupply &= net.source->voltage.has_value();
            if (*net.name == *assNet.name)
                assNet.mainNet = &net;
            // For nets A and B of an electrical net named B, the name is A after the first round
            // and B after the second.
            if (!eNet.name || assNet.mainNet == &net)
                eNet.name = net.name;
        }
        return eNet;
    }

    void LoadFromTo(Net& net, const BoardFromTo& source)
    {
        FromTo& fromTo = store.fromTos.Create();
        fromTo.net = &net;
        fromTo.pars = {ToMeters(Distance(source.from, source.to)), store.layers[source.fromLayer]->metal,
                       store.layers[source.toLayer]->metal, source.from, source.to};
        net.eNet->fromTos.emplace_back(&fromTo);
    }

    Pin& LoadPin(Comp& comp, const BoardPin& source)
    {
        Pin& pin = CreateNamed(store.pins, source);
        pin.comp = &comp;
        // The geometry is in metres, while the shape made for the pad stack stays in board units.
        pin.geometry = {PAD_RECTANGLE, ToMeters(source.width), ToMeters(source.height)};
        LoadPadStack(pin, source, {source.GetCorners(), 0});
        comp.pins.Append(pin);
        // Relies on LoadPadStack having set the net, which is null for an unconnected pin.
        if (pin.net)
            pin.net->pins.Append(pin);
        return pin;
    }

    void PairPins(Pin& a, Pin& b)
    {
        // A pin without a net is on neither branch. The pair lists the positive pin first: the two
        // change places if a is negative or b is positive, and keep the given order if neither pin
        // tells.
        const auto isOn = [](const Pin& pin, eDiffBranch branch) { return pin.net && pin.net->branch == branch; };
        a.pair = b.pair = &store.diffPinPairs.Create();
        a.pair->pins = {&a, &b};
        if (isOn(a, BRANCH_NEGATIVE) || isOn(b, BRANCH_POSITIVE))
            a.pair->pins = {&b, &a};
    }

    void LoadVia(const BoardVia& source)
    {
        Via& via = store.vias.Create();
        via.type = PCB_VIA;
        via.geometry = {PAD_ROUND, ToMeters(source.diameter), ToMeters(source.diameter)};
        // A single point with a radius makes a circle, where a pin has its corners and radius 0.
        // The net is used unchecked below, so a via must have one.
        LoadPadStack(via, source, {{source.at}, source.diameter / 2});
        via.net->vias.Append(via);
    }

    void LoadPadStack(PadStack& stack, const BoardPadStack& source, PadShape shape)
    {
        stack.net = store.nets[source.net];
        stack.position = source.at;
        stack.drill = source.drill;
        stack.shape = std::move(shape);
        // Runs over metal indexes, so dielectrics in between get no pad, and both end layers must
        // be metal. From metal 0 to metal 2 the stack gets three pads in that order; with both
        // ends on one layer it gets a single pad, which IsConnected takes for a surface pad.
        for (int metal = store.layers[source.firstLayer]->metal; metal <= store.layers[source.lastLayer]->metal;
             ++metal)
        {
            Pad& pad = store.pads.Create();
            pad.stack = &stack;
            pad.layer = store.metalLayers[metal];
            stack.pads.Append(pad);
        }
        if (stack.net)
            stack.net->eNet->pads.emplace_back(&stack);
        Extend({source.at, source.at});
    }

    void LoadPath(const BoardPath& source)
    {
        Path& path = store.paths.Create();
        path.net = store.nets[source.net];
        path.layer = store.layers[source.layer];
        path.width = source.width;
        path.ends = {source.points.front(), source.points.back()};
        path.net->paths.Append(path);
        path.net->eNet->traces.emplace_back(&path);
        // Repeated points are skipped so that no segment has zero length. The path needs at least
        // one point, as its ends were taken from the list.
        for (std::size_t i = 1; i < source.points.size(); ++i)
            if (source.points[i] != source.points[i - 1])
                path.segments.push_back(AppendSegment(path, source.points[i - 1], source.points[i]));
        // A path whose points all coincide still gets one segment of zero length in the store and
        // on its layer, so that searches find its copper. Its own list of segments stays empty.
        if (path.segments.empty())
            AppendSegment(path, path.ends.start, path.ends.finish);
    }

    SegmentCoord AppendSegment(Path& path, SYS_Point from, SYS_Point to)
    {
        Segment& segment = store.segments.Create();
        segment.path = &path;
        // The segment's ends are sorted and do not tell the direction of the path; the trace below
        // keeps it.
        segment.ends = {std::min(from, to), std::max(from, to)};
        // Half the width is added so that a search finds the segment by its copper and not just by
        // its centre line. IsTouchedByPath depends on this.
        path.layer->segments.Add(&segment, Grown(BoxOf(from, to), path.width / 2));
        Extend(BoxOf(from, to));

        Trace& trace = store.traces.Create();
        trace.segment = &segment;
        trace.ends = {from, to};
        path.Insert(path.outerTraces.finish, trace);
        return segment.ends;
    }

    void LoadArea(const BoardArea& source)
    {
        Area& area = store.areas.Create();
        area.net = store.nets[source.net];
        area.layer = store.layers[source.layer];
        area.shape = DB_GeomGroup(source.outline, source.holes);
        area.net->areas.Append(area);
        // Areas with an empty shape count too, but have no outline and so are not filed for
        // searches.
        ++area.layer->areaCount;
        if (area.shape.IsEmpty())
            return;

        area.layer->areas.Add(&area, area.shape.GetBox());
        Extend(area.shape.GetBox());
        // The first ring is the outline and the rest are its holes. Contours point at the rings
        // inside area.shape, so the shape must not be replaced from here on.
        MetalArea& outline = AddContour(area, area.shape.GetRings().front(), nullptr);
        for (const Ring& hole : area.shape.GetRings().subspan(1))
            AddContour(area, hole, &outline);
    }

    MetalArea& AddContour(Area& area, const Ring& ring, MetalArea* outline)
    {
        MetalArea& contour = store.metalAreas.Create();
        contour.area = &area;
        contour.ring = &ring;
        contour.type = outline ? METAL_HOLE : METAL_OUTLINE;
        // Null for an outline until LoadAreas looks for a hole around it.
        contour.parent = outline;
        area.layer->metalAreas.Add(&contour, ring.GetBox());
        return contour;
    }

    // The first box becomes the extent itself, so the origin is not drawn in when the board lies
    // far from it.
    void Extend(const DB_Box& box) { store.extent = United(store.extent.value_or(box), box); }

    const Board& board;
    Store& store;
};

} // namespace

CDatabaseLoader::CDatabaseLoader(const iDRCHost& host, iDRCProgressSink* progress, DBLoadParameters parameters)
    : CDatabaseLoader(host.GetBoard(), progress, parameters)
{}

CDatabaseLoader::CDatabaseLoader(const Board& board, iDRCProgressSink* progress, DBLoadParameters parameters)
    : board(board), progress(progress), parameters(parameters)
{}

void CDatabaseLoader::LoadData_i()
{
    const auto report = [this](const char* message, int percent) {
        if (!progress || !parameters.reportProgress)
            return;
        progress->SetMessage(message);
        progress->SetPercent(percent);
    };

    Store& store = database->GetDatabase()->GetStore();
    StoreFiller filler(board, store);
    report("Load nets", 0);
    filler.LoadLayers();
    filler.LoadNets();
    report("Load components", 25);
    filler.LoadComponents();
    report("Load routes", 50);
    filler.LoadRoutes();
    report("Load areas", 75);
    filler.LoadAreas();
    filler.DescribeStackup();
    // Needs the final extent and all segments, hence its place after routes and areas.
    store.indexStep = IndexStep(store);
    for (Net* net : store.nets)
        if (parameters.createBlots && net->source->voltage)
            CreateBlots(*net);
    report("", 100);
}
