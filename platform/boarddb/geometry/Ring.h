#pragma once

#include "boarddb/geometry/Primitives.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace boarddb
{

// Searches the edges of a closed contour, whose vertices it does not own. Edge i begins at vertex i.
class Ring
{
public:
    explicit Ring(std::span<const SYS_Point> vertices);

    std::span<const SYS_Point> GetVertices() const { return vertices; }
    const DB_Box& GetBox() const { return box; }
    Wide GetDoubleArea() const { return doubleArea; }

    SYS_Point At(std::size_t index) const { return vertices[index]; }
    SYS_Point After(std::size_t index) const { return vertices[index + 1 < vertices.size() ? index + 1 : 0]; }
    SYS_Point Before(std::size_t index) const { return vertices[(index > 0 ? index : vertices.size()) - 1]; }

    // Offers the index of each edge whose box meets the window, ascending, until `test` answers true.
    template <class Test>
    bool AnyEdge(const DB_Box& window, Test test) const
    {
        return box.Meets(window) && AnyEdgeUnder(levels.size(), 0, window, test);
    }

    // Two edges that cross: the first as early in the ring as any, the second the earliest that crosses it. Edges that
    // only touch do not count.
    std::optional<std::pair<std::size_t, std::size_t>> FindCrossing() const;

    // Either answer may come for a point on an edge.
    bool Surrounds(SYS_Point point) const;
    bool HasEdgeAt(SYS_Point point) const;
    // With its inside or with an edge.
    bool Meets(const DB_Box& window) const;
    // For rings that may touch, but do not cross.
    bool Encloses(const Ring& other) const;

private:
    static constexpr std::size_t kFanOut = 8;

    DB_Box EdgeBox(std::size_t edge) const { return BoxOf(At(edge), After(edge)); }

    template <class Test>
    bool AnyEdgeUnder(std::size_t level, std::size_t node, const DB_Box& window, Test& test) const
    {
        const std::size_t count = level == 0 ? vertices.size() : levels[level - 1].size();
        for (std::size_t child = node * kFanOut; child < std::min(count, (node + 1) * kFanOut); ++child)
        {
            const bool found =
                level == 0 ? EdgeBox(child).Meets(window) && test(child)
                           : levels[level - 1][child].Meets(window) && AnyEdgeUnder(level - 1, child, window, test);
            if (found)
                return true;
        }
        return false;
    }

    std::span<const SYS_Point> vertices;
    DB_Box box;
    Wide doubleArea;
    // Edges that follow each other lie close together, so they make a tree as they are: a box of level 0 holds
    // kFanOut edges, and one of a higher level as many boxes of the level below.
    std::vector<std::vector<DB_Box>> levels;
};

} // namespace boarddb
