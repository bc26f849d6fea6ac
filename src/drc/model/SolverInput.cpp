/*
 * Describes a trace or a pair to the field solver as a stack of layers with conductors on them,
 * and finds the reference strip to which a solver piece belongs. A build first collects the
 * references, then derives the layer stack from them and adds the conductors last, since these
 * look up their layer in the map that the stack leaves behind. The references and the map stay
 * until the next build, and FindReferenceIndex depends on both.
 */
#include "drc/model/SolverInput.h"

#include "host/Ranges.h"
#include "host/Units.h"

#include <algorithm>
#include <cmath>

namespace
{

// As a fraction of a strip's width.
constexpr double kEdgeTolerance = 0.001;

// The layers on one side of the cross section, taken as one dielectric.
class OuterLayers
{
public:
    void Add(double layerThickness, double permittivity)
    {
        thickness += layerThickness;
        // Dielectrics in series: 0.1 of permittivity 4 over 0.1 of permittivity 1 gives 0.025 +
        // 0.1 = 0.125, and Merge answers 0.2 / 0.125 = 1.6. Anything below 1 counts as 1, which
        // also rules out a division by zero.
        vacuumThickness += layerThickness / std::max(permittivity, 1.0);
    }

    FS_Layer Merge() const
    {
        // With nothing outside the conductors, a thin layer of permittivity 1 stands in, so that
        // the stack still has its outer layer.
        constexpr double kAirThickness = 0.001;
        return {static_cast<float>(thickness > 0 ? thickness : kAirThickness),
                static_cast<float>(vacuumThickness > 0 ? thickness / vacuumThickness : 1), FS_LAYER_DIELECTRIC};
    }

private:
    double thickness = 0;
    double vacuumThickness = 0;
};

double GetWidthInMeters(const ODB_DRCTrace& trace)
{
    return ToMeters(trace.GetSegment().GetWidth());
}

// Distance, width and layer must agree exactly, in database units; a strip that is off by one unit
// is not the same. Answers an empty handle when there is none.
ODB_DRCTraceRefItem FindSameStrip(const ODB_DRCTrace& trace, const ODB_DRCTraceRefItem& strip, std::int64_t distance)
{
    for (const ODB_DRCTraceRefItem& item : ReferencesOf(trace))
    {
        if (item.GetHorizontalDistance() == distance && item.GetWidth() == strip.GetWidth() &&
            item.GetLayer() == strip.GetLayer())
            return item;
    }
    return {};
}

} // namespace

bool FSInputData::BuildTraceInput(const ODB_DRCTrace& trace)
{
    CollectReferenceItems(trace);
    if (references.empty())
        return false;

    const ODB_DRCLayer layer = trace.GetLayer();
    BuildLayerStack(layer);
    fsInput.conductors.clear();
    // The trace sits at offset 0, where a default TraceView expects it.
    AddConductor(layer, 0, GetWidthInMeters(trace), FS_FIRST_TRACE);
    AddReferenceConductors();
    return true;
}

bool FSInputData::BuildDiffPairInput(const std::array<ODB_DRCTrace, 2>& traces)
{
    CollectPairReferenceItems(traces);
    if (references.empty())
        return false;

    const ODB_DRCLayer layer = traces[0].GetLayer();
    const double halfDistance = ToMeters(traces[0].GetDifferentialTrace().GetDistance()) / 2;
    BuildLayerStack(layer);
    fsInput.conductors.clear();
    AddConductor(layer, -halfDistance, GetWidthInMeters(traces[0]), FS_FIRST_TRACE);
    AddConductor(layer, halfDistance, GetWidthInMeters(traces[1]), FS_SECOND_TRACE);
    AddReferenceConductors();
    return true;
}

std::optional<std::size_t> FSInputData::FindReferenceIndex(const FS_Object& piece) const
{
    if (piece.signal != FS_REFERENCE || piece.layer < 0 || piece.layer >= std::ssize(layerMap))
        return std::nullopt;
    // The edges went to the solver as floats, so they are compared with a tolerance: a strip 0.002
    // wide may be off by less than 0.000002 at each edge. The distance is that of the strip's
    // centre, hence the half width. Of equal strips the first is found, and one of width 0 never
    // is.
    const auto found = std::ranges::find_if(references, [&](const FSReferenceItem& reference) {
        const double left = reference.horizontalDistance - reference.width / 2;
        const double tolerance = reference.width * kEdgeTolerance;
        return std::abs(left - piece.start) < tolerance && std::abs(left + reference.width - piece.end) < tolerance &&
               reference.layer == layerMap[piece.layer];
    });
    return found == references.end() ? std::nullopt : std::optional<std::size_t>(found - references.begin());
}

void FSInputData::CollectReferenceItems(const ODB_DRCTrace& trace)
{
    references.clear();
    for (const ODB_DRCTraceRefItem& item : ReferencesOf(trace))
        references.push_back(
            {{item}, item.GetLayer(), ToMeters(item.GetHorizontalDistance()), ToMeters(item.GetWidth())});
}

// Only the strips that both traces have.
void FSInputData::CollectPairReferenceItems(const std::array<ODB_DRCTrace, 2>& traces)
{
    references.clear();
    if (!traces[0].GetDifferentialTrace() || !traces[1].GetDifferentialTrace())
        return;

    // Say the partner is at 200 and a strip at 300 from the first trace. The second trace must
    // then have that strip at 100, or at -100 when the orientation is -1. Measured from the middle
    // of the pair it lies at 300 - 100 = 200. Item and twin are stored in the order of the traces,
    // so the side of the pair selects between them.
    const std::int64_t pairDistance = traces[0].GetDifferentialTrace().GetDistance();
    const int orientation = GetPairOrientation(traces);
    for (const ODB_DRCTraceRefItem& item : ReferencesOf(traces[0]))
    {
        const int distance = item.GetHorizontalDistance();
        if (const auto twin = FindSameStrip(traces[1], item, (distance - pairDistance) * orientation))
        {
            const double fromMiddle = ToMeters(distance) - ToMeters(static_cast<double>(pairDistance)) / 2;
            references.push_back({{item, twin}, item.GetLayer(), fromMiddle, ToMeters(item.GetWidth())});
        }
    }
}

// The layers from the highest conductor to the lowest, between one dielectric for all above and one for all below.
void FSInputData::BuildLayerStack(const ODB_DRCLayer& traceLayer)
{
    // With the trace on stackup index 3 and references on 1 and 5, layers 1 to 5 are kept one by
    // one, while those before 1 and after 5 are merged.
    int first = traceLayer.GetStackupIndex();
    int last = first;
    for (const FSReferenceItem& reference : references)
    {
        const int index = reference.layer.GetStackupIndex();
        first = std::min(first, index);
        last = std::max(last, index);
    }

    // Slot 0 is held for the merged layer above, which is known only after the loop. In the map it
    // stays an empty handle, so that an index means the same layer in both lists. The merged layer
    // below has no entry in the map.
    fsInput.layers.resize(1);
    layerMap.resize(1);
    OuterLayers above;
    OuterLayers below;
    for (const ODB_DRCLayer& layer : All<ODB_DRCLayer>())
    {
        const int index = layer.GetStackupIndex();
        const double thickness = layer.GetThickness();
        const double permittivity = layer.GetBoardDataInterface()->GetPermittivity(0);
        if (index < first || index > last)
        {
            (index < first ? above : below).Add(thickness, permittivity);
            continue;
        }
        const bool isMetal = layer.GetLayerType() != LAYER_DIELECTRIC;
        fsInput.layers.push_back({static_cast<float>(thickness), static_cast<float>(permittivity),
                                  isMetal ? FS_LAYER_METAL : FS_LAYER_DIELECTRIC});
        // Dielectrics get an empty handle, which keeps the indexes in step without letting a
        // conductor be found on them.
        layerMap.push_back(isMetal ? layer : ODB_DRCLayer());
    }
    fsInput.layers.front() = above.Merge();
    fsInput.layers.push_back(below.Merge());
}

int FSInputData::FindLayerMapKey(const ODB_DRCLayer& layer) const
{
    // An empty handle would match slot 0 or a dielectric, so the handle itself is tested as well.
    const auto found = std::ranges::find(layerMap, layer);
    return layer && found != layerMap.end() ? static_cast<int>(found - layerMap.begin()) : -1;
}

void FSInputData::AddConductor(const ODB_DRCLayer& layer, double offset, double width, eFSSignal signal)
{
    fsInput.conductors.push_back(
        {FindLayerMapKey(layer) + 1, static_cast<float>(offset), static_cast<float>(width), signal});
}

void FSInputData::AddReferenceConductors()
{
    for (const FSReferenceItem& reference : references)
        AddConductor(reference.layer, reference.horizontalDistance, reference.width, FS_REFERENCE);
}

// Both traces need a differential trace. Each distance is signed as its own trace sees the
// partner: 200 and -200 mean that they run the same way and give 1, while 200 and 200 mean that
// they run against each other and give -1.
int GetPairOrientation(const std::array<ODB_DRCTrace, 2>& traces)
{
    const std::int64_t first = traces[0].GetDifferentialTrace().GetDistance();
    return first * traces[1].GetDifferentialTrace().GetDistance() > 0 ? -1 : 1;
}
