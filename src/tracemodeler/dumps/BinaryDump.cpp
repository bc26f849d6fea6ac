/*
 * Writes one run as a flat sequence of binary records: settings, stackup layers, nodes, then edges
 * with their cross-sections. Nothing is aligned or indexed, so a reader must take the fields in
 * exactly the order in which they are written here. Keys end in a zero byte, other texts carry
 * their length in front, and each list has its count ahead of its items. All output goes through a
 * few small writers at the end of the class, which send the bytes of each value straight to the
 * stream.
 */
#include "tracemodeler/dumps/Dumps.h"

#include <algorithm>
#include <bit>
#include <ostream>

namespace
{

// Values copies the bytes of each number from memory, so the byte order and the width of int are
// part of the format.
static_assert(std::endian::native == std::endian::little && sizeof(int) == 4, "Numbers are written as they are held");

// By the kind of the edge.
constexpr std::array kEdgeKeys = {"trl", "pin", "via", "frt"};

// An end without a node is written as 0.
int IdOf(const cTMNode* node)
{
    return node ? node->id : 0;
}

// Searches by address and counts from 0; -1 means that the piece is not in the list.
int IndexOf(const cSegmet* piece, const cTMPieces& pieces)
{
    const auto found = std::ranges::find(pieces, piece, &std::unique_ptr<cSegmet>::get);
    return found == pieces.end() ? -1 : static_cast<int>(found - pieces.begin());
}

class BinaryDump
{
public:
    BinaryDump(const cTMDumpedRun& run, std::ostream& out) : run(run), provider(run.provider), out(out) {}

    void Write()
    {
        // The order of these calls is the layout of the dump.
        Key("NG Binary Dump ");
        Setting("DBU_LEN", provider.DBUnitsToMeters(1));
        WriteSettings(run.settings);
        List("LAY_NUM", "LAY_LST", provider.GetStackupLayerPars(), [&](const auto& layer) { WriteLayerRecord(layer); });
        List("NOD_NUM", "NOD_LST", run.graph.GetNodes(), [&](const auto& node) { WriteNodeRecord(*node); });
        List("EDG_NUM", "EDG_LST", run.graph.GetEdges(), [&](const auto& edge) { WriteEdgeBlock(*edge); });
    }

private:
    void WriteSettings(const cTMSettings& settings)
    {
        // Setting<int> fixes the switches at four bytes whatever type the fields have. The
        // settings after them are as wide as their own types.
        Setting<int>("ENA_CPL", settings.ENA_CPL);
        Setting<int>("ENA_SEL", settings.ENA_SEL);
        Setting<int>("ENA_ARE", settings.ENA_ARE);
        Setting<int>("ENA_PIN", settings.ENA_PIN);
        Setting<int>("ENA_NON", settings.ENA_NON);
        Setting<int>("ENA_DIF", settings.ENA_DIF);
        Setting<int>("MER_ADJ", settings.MER_ADJ);
        Setting("VER_LAY", settings.VER_LAY);
        Setting("HOR_NEI", settings.HOR_NEI);
        Setting("MAX_CPL", settings.MAX_CPL);
        Setting("MAX_ANG", settings.MAX_ANG);
        Setting("CPL_DIS", settings.CPL_DIS);
        Setting("MIN_CPL", settings.MIN_CPL);
        Setting("ARE_DIS", settings.ARE_DIS);
        Setting("MIN_ARE", settings.MIN_ARE);
    }

    void WriteLayerRecord(const layer_stackup_pars& layer)
    {
        // The type is stored as its difference from STACKUP_DIELECTRIC, so a dielectric layer has
        // 0 here.
        Values(layer.layer, STACKUP_DIELECTRIC - layer.type, layer.thickness, layer.permittivity, layer.resistivity);
        Text(layer.name);
    }

    void WriteNodeRecord(const cTMNode& node)
    {
        Values(node.id, node.layer, node.position.x, node.position.y, static_cast<int>(node.edges.size()));
    }

    void WriteEdgeBlock(const cTMEdge& edge)
    {
        // The kind is the index into kEdgeKeys, so the keys must stay in the order of the
        // enumerators.
        Key(kEdgeKeys[edge.kind]);
        List("ndn", "ndl", edge.nodes, [&](const cTMNode* node) { Values(node->id); });
        const cTMTraceEdge* traceEdge = AsTraceEdge(edge);
        // A trace edge leaves the naming of e-nets to its pieces, and writes an empty name.
        Text(traceEdge ? std::string() : provider.GetElecNetName(edge.GetENet(provider)));
        // Only a trace edge goes on with the three lists; the record of any other edge ends at its
        // name.
        if (traceEdge)
            WriteCrossSection(*traceEdge);
    }

    void WriteCrossSection(const cTMTraceEdge& edge)
    {
        List("sgn", "sgl", edge.tracePieces,
             [&](const auto& piece) { WritePiece(*piece, provider.GetElecNet(piece->trace)); });
        List("gdn", "gdl", edge.areaPieces,
             [&](const auto& piece) { WritePiece(*piece, provider.GetElecNet(piece->area)); });
        // A cross-section that is missing and one that is empty both come out as a count of 0.
        List("cdn", "cdl", edge.conductors.value_or(std::vector<cTMEdgeConductor>()),
             [&](const cTMEdgeConductor& conductor) { WriteConductor(conductor, edge); });
    }

    void WritePiece(const cSegmet& piece, const ODB_DRCENet& eNet)
    {
        constexpr std::array<char, 4> kReserved = {};
        Values(IdOf(piece.nodeA), IdOf(piece.nodeB), piece.first.x, piece.first.y, piece.second.x, piece.second.y);
        Values(piece.width, piece.length, piece.layer, kReserved);
        Text(provider.GetElecNetName(eNet));
    }

    void WriteConductor(const cTMEdgeConductor& conductor, const cTMTraceEdge& edge)
    {
        // The one-byte flag and these seven zero bytes fill eight bytes together.
        constexpr std::array<char, 7> kReserved = {};
        // The index counts within the area list or the trace list, whichever the flag selects. The
        // flag is stored inverted: 1 stands for a trace piece, 0 for an area piece.
        const int index = IndexOf(conductor.piece, conductor.isArea ? edge.areaPieces : edge.tracePieces);
        Values(conductor.position, conductor.width, conductor.layer, index, !conductor.isArea, kReserved);
    }

    // Each argument takes sizeof its type, in the order given, so changing the type of a field
    // that is passed here changes the format. Pass plain values only, as a pointer or a
    // std::string would be written as its own bytes and not as what it refers to.
    template <class... Types>
    void Values(Types... values)
    {
        (out.write(reinterpret_cast<const char*>(&values), sizeof values), ...);
    }

    void Key(const char* key) { out << key << '\0'; }

    void Text(const std::string& text)
    {
        // The length comes first and no zero byte follows: "abc" takes seven bytes, an empty text
        // four.
        Values(static_cast<int>(text.size()));
        out << text;
    }

    template <class Type>
    void Setting(const char* key, Type value)
    {
        Key(key);
        Values(value);
    }

    template <class Items, class WriteItem>
    void List(const char* countKey, const char* listKey, const Items& items, WriteItem writeItem)
    {
        // An empty list still writes both keys, with a count of 0 between them.
        Setting(countKey, static_cast<int>(items.size()));
        Key(listKey);
        for (const auto& item : items)
            writeItem(item);
    }

    const cTMDumpedRun& run;
    const ODB_DRCHighSpeed& provider;
    std::ostream& out;
};

} // namespace

void WriteBinaryDump(const cTMDumpedRun& run, std::ostream& out)
{
    BinaryDump(run, out).Write();
}
