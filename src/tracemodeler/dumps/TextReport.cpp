/*
 * Writes a run as text for people to read: times, settings, stackup, e-nets, nodes, trace edges
 * with their cross-sections, and then the other edges. Values that go through Length or
 * Coordinates come out in mils or database units, as the caller chose, while the distances among
 * the settings stay in meters. The edges are walked twice, once for the trace edges and once for
 * the rest, and each section numbers its own entries from 1. Small formatting helpers at the end
 * of the class give nodes, pieces and net names the same look in every section.
 */
#include "tracemodeler/dumps/Dumps.h"

#include "host/Units.h"

#include <locale>
#include <ostream>

namespace
{

constexpr double kMilsPerMeter = 1 / kMetersPerMil;

// It ends with a line break.
std::string LocalTime(std::time_t time)
{
    // std::ctime returns a buffer that the next call overwrites, so the text is copied into a
    // string at once. It returns null for a time that it cannot express.
    const char* text = std::ctime(&time);
    return text ? text : "\n";
}

const char* Switch(bool isOn)
{
    return isOn ? "ENABLED\n" : "DISABLED\n";
}

// A kind that is not listed gets no remark.
const char* Role(cTMENetRecord::eKind kind)
{
    switch (kind)
    {
    case cTMENetRecord::ENET_OWN:
        return " (Primary net)";
    case cTMENetRecord::ENET_PIN_COUPLED:
        return " (Associated by Pin coupling)";
    case cTMENetRecord::ENET_NEIGHBOUR:
        return " (Associated by Trace coupling)";
    }
    return "";
}

class TextReport
{
public:
    TextReport(const cTMDumpedRun& run, eTMReportUnits units, std::ostream& out)
        : run(run), provider(run.provider), inMils(units == REPORT_IN_MILS), out(out)
    {}

    void Write(std::time_t startTime)
    {
        // LocalTime brings its own line break, so the one added here leaves an empty line.
        out << "Started at: " << LocalTime(startTime) << '\n';
        out << "Time: " << LocalTime(std::time(nullptr)) << '\n';
        out << "One DBU = " << provider.DBUnitsToMeters(1) << " meters\n";
        WriteSettings(run.settings);
        WriteStackup();
        WriteENets();
        WriteNodes();
        WriteTraceEdges();
        WriteOtherEdges();
    }

private:
    void WriteSettings(const cTMSettings& settings)
    {
        out << "Trace Coupling:              " << Switch(settings.ENA_CPL);
        out << "Self coupling:               " << Switch(settings.ENA_SEL);
        out << "Area fills:                  " << Switch(settings.ENA_ARE);
        out << "Pin Coupling:                " << Switch(settings.ENA_PIN);
        out << "Non-parallel Coupling:       " << Switch(settings.ENA_NON);
        out << "Differential Pairs Coupling: " << Switch(settings.ENA_DIF);
        out << "Merge adjacent lines:        " << Switch(settings.MER_ADJ);
        out << "Vertical layer range:             " << settings.VER_LAY << '\n';
        out << "Horizontal neighbor limit:         " << settings.HOR_NEI << '\n';
        out << "Maximum number of coupled traces:  " << settings.MAX_CPL << '\n';
        out << "Maximum trace angle (degrees):     " << settings.MAX_ANG << '\n';
        // These four distances are printed as they are held, whatever units the report uses.
        out << "Horizontal coupling distance:    " << settings.CPL_DIS << " meters\n";
        out << "Minimum coupling distance         " << settings.MIN_CPL << " meters\n";
        out << "Area search distance:            " << settings.ARE_DIS << " meters\n";
        out << "Minimum area length:              " << settings.MIN_ARE << " meters\n";
    }

    void WriteStackup()
    {
        out << "\n\n**** STACKUP ****\n";
        for (const layer_stackup_pars& layer : provider.GetStackupLayerPars())
            WriteLayerLine(layer);
        out << '\n';
    }

    void WriteLayerLine(const layer_stackup_pars& layer)
    {
        // The thickness is held in meters, which is what Length expects.
        const double thickness = Length(layer.thickness);
        if (layer.type == STACKUP_PLANE || layer.type == STACKUP_SIGNAL)
            out << layer.layer << (layer.type == STACKUP_PLANE ? " Plane Layer" : " Signal Layer")
                << " Thickness=" << thickness << " Resistivity=" << layer.resistivity;
        else if (layer.type == STACKUP_DIELECTRIC)
            out << "- Dielectric Layer Thickness=" << thickness << " Epsilon=" << layer.permittivity;
        else if (layer.type == STACKUP_UNKNOWN)
            out << "- Unknown Layer Thickness=" << thickness;
        // This ends the line for every type, so a layer of a type not handled above leaves an
        // empty line.
        out << '\n';
    }

    void WriteENets()
    {
        int number = 0;
        for (const auto& [eNet, kind] : run.graph.GetENets())
            out << "elec_net " << ++number << "  :" << NameOf(eNet, "Invalid Net Name") << Role(kind) << '\n';
    }

    void WriteNodes()
    {
        // The total is the graph's own counter, whereas the numbers in brackets below count the
        // nodes as they are listed. The number after "node#" is the node's id.
        out << "Tot. number of NGraph nodes: " << run.graph.GetNodeCounter() << "\n\n";
        out << "NGraph Nodes:\n=============\n";
        int number = 0;
        for (const auto& node : run.graph.GetNodes())
            out << '(' << ++number << ") node# " << Place(*node) << Connections(*node) << '\n';
    }

    void WriteTraceEdges()
    {
        // Counts trace edges only: of a trace, a pin and another trace edge, the traces become TLE
        // 1 and TLE 2, and the pin edge is number 1 in its own section.
        int number = 0;
        for (const auto& edge : run.graph.GetEdges())
            if (const cTMTraceEdge* traceEdge = AsTraceEdge(*edge))
                WriteTraceEdge(*traceEdge, ++number);
    }

    void WriteTraceEdge(const cTMTraceEdge& edge, int number)
    {
        out << "\n\nTLE " << number << "\n======\n";
        int nodeNumber = 0;
        for (const cTMNode* node : edge.nodes)
            out << '(' << ++nodeNumber << ") node num." << Place(*node) << '\n';

        // The numbers follow the order of tracePieces. The unit is spelled out after each length
        // because the same line serves both kinds of report.
        int pieceNumber = 0;
        for (const auto& piece : edge.tracePieces)
            out << "seg " << ++pieceNumber << ": " << Ends(*piece) << "; Length=" << Length(piece->length)
                << (inMils ? "[th]; Width=" : "[DBU]; Width=") << Length(piece->width)
                << (inMils ? "[th]; nodes:" : "[DBU]; nodes:") << NodeIds(*piece)
                << " E_NET:" << NameOf(provider.GetElecNet(piece->trace), "Invalid net or net name") << '\n';
        out << '\n';

        // Four cases: no cross-section, an empty one, a single conductor, which prints nothing,
        // and two or more, which are listed.
        if (!edge.conductors)
            out << "cross-section missing\n";
        else if (edge.conductors->empty())
            out << "conductor list missing\n";
        else if (edge.conductors->size() > 1)
            WriteConductors(*edge.conductors);
    }

    void WriteConductors(const std::vector<cTMEdgeConductor>& conductors)
    {
        out << "cross section conductors:\n-------------------------\n";
        int segmentNumber = 0;
        int areaNumber = 0;
        // The names bind by position, so they must follow the order of the members of
        // cTMEdgeConductor.
        for (const auto& [position, width, layer, piece, isArea] : conductors)
        {
            // The conditional picks which counter to increment, so segments and areas are numbered
            // apart: a segment, an area and a segment print as Segment 1, Area 1, Segment 2.
            out << (isArea ? "Area " : "Segment ") << ++(isArea ? areaNumber : segmentNumber)
                << ": OffSet=" << Length(position) << "; " << Ends(*piece) << " Width:" << Length(width);
            // Node ids are printed for trace pieces only.
            if (!isArea)
                out << " Nodes:" << NodeIds(*piece);
            out << " L:" << layer << '\n';
        }
    }

    void WriteOtherEdges()
    {
        out << "\nPin, Via, FromTo Edges:\n=======================\n";
        int number = 0;
        for (const auto& edge : run.graph.GetEdges())
            if (edge->kind != cTMEdge::KIND_TRACE)
                WriteOtherEdge(*edge, ++number);
    }

    void WriteOtherEdge(const cTMEdge& edge, int number)
    {
        const bool isFromTo = edge.kind == cTMEdge::KIND_FROM_TO;
        // Whatever is neither a from-to nor a pin edge is titled a via; the caller has already
        // left out the trace edges. A further kind of edge would need its own title here.
        const char* padTitle = edge.kind == cTMEdge::KIND_PIN ? "Pin Edge:" : "Via Edge:";
        out << '(' << number << ") " << (isFromTo ? "From To Edge:" : padTitle)
            << "        e_net: " << NameOf(edge.GetENet(provider), "") << '\n';
        out << (isFromTo ? "----------------------\n" : "-----------------\n");
        for (const cTMNode* node : edge.nodes)
            out << "node num." << Place(*node) << Connections(*node) << '\n';
        out << '\n';
    }

    // Takes meters. 0.000254 m gives 10 in mils, or 254000 in database units if one unit is a
    // nanometer.
    double Length(double meters) const { return meters * (inMils ? kMilsPerMeter : 1 / provider.DBUnitsToMeters(1)); }

    std::string Coordinates(SYS_Point point) const
    {
        // The length of one database unit in the units of the report. Points are held in database
        // units, so that report prints the integers as they are, and only mils need the factor.
        // With a unit of a nanometer, 254000 prints as 10.
        const double factor = Length(provider.DBUnitsToMeters(1));
        return inMils ? Format("%g,%g", point.x * factor, point.y * factor) : Format("%d,%d", point.x, point.y);
    }

    std::string Place(const cTMNode& node) const
    {
        return Format("%d (%s) ;layer=%d", node.id, Coordinates(node.position).c_str(), node.layer);
    }

    std::string Ends(const cSegmet& piece) const
    {
        return '(' + Coordinates(piece.first) + ',' + Coordinates(piece.second) + ')';
    }

    std::string NameOf(const ODB_DRCENet& eNet, const char* otherwise) const
    {
        // An e-net that tests false has no name to look up, so the caller's substitute is printed.
        return eNet ? provider.GetElecNetName(eNet) : otherwise;
    }

    static std::string Connections(const cTMNode& node) { return Format(";connected edges: %zu", node.edges.size()); }
    static std::string NodeIds(const cSegmet& piece) { return Format("%d,%d", piece.nodeA->id, piece.nodeB->id); }

    const cTMDumpedRun& run;
    const ODB_DRCHighSpeed& provider;
    bool inMils;
    std::ostream& out;
};

} // namespace

void WriteTextReport(const cTMDumpedRun& run, std::time_t startTime, eTMReportUnits units, std::ostream& out)
{
    // Keeps a decimal point and ungrouped digits in what is streamed, whatever the global locale.
    // The stream keeps this locale afterwards.
    out.imbue(std::locale::classic());
    TextReport(run, units, out).Write(startTime);
}
