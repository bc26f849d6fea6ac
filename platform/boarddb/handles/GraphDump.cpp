/*
 * Writes a net graph to the debug output, one line per edge with what it stands for and the nodes
 * at its ports.
 */
#include "host/Ranges.h"
#include "system/DebugOutput.h"

#include <unordered_map>

namespace
{

std::string Describe(const ODB_DRCNetGraphEdge& edge)
{
    if (const ODB_DRCPath path = edge.GetPath())
        return Format("path of %s on %s", path.GetNet().GetNamePtr(), path.GetLayer().GetNamePtr());
    if (const ODB_DRCPin pin = edge.GetPin())
        return "pin " + pin.GetFullName();
    return edge.GetVia() ? "via" : "series component";
}

} // namespace

void ODB_DRCNetGraph::Dump() const
{
    std::unordered_map<ODB_DRCNetGraphNode, std::size_t> numbers;
    for (const ODB_DRCNetGraphEdge& edge : EdgesOf(*this))
    {
        std::string line = Describe(edge) + ':';
        // Nodes are numbered from 0 as they first appear, so a number that recurs on another line
        // marks a shared node.
        for (const ODB_DRCNetGraphPort& port : PortsOf(edge))
            line += Format(" %zu", numbers.try_emplace(port.GetNode(), numbers.size()).first->second);
        OutputDebugString(line + '\n');
    }
}
