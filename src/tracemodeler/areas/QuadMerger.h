#pragma once

#include "tracemodeler/areas/Quad.h"

#include <vector>

// Turns the candidates of one segment and one layer into strips: those that run over the same stretch and
// adjoin each other become one.
class cTMQuadMerger
{
public:
    // What is no longer or wider than `minSize` is dropped, and a gap of that size is bridged.
    explicit cTMQuadMerger(int minSize) : minSize(minSize) {}

    // Appends to `strips`, and leaves `quads` empty.
    void Merge(std::vector<cQuad>& quads, double segmentLength, std::vector<cTMStripData>& strips);

private:
    // Fewer are quicker compared each with each than sorted.
    static constexpr std::size_t kFewCandidates = 16;
    static constexpr std::size_t kNoMember = -1;

    void FindGroups(const std::vector<cQuad>& quads, double tolerance);
    void FindGroupsInOrder(const std::vector<cQuad>& quads, double tolerance);
    std::size_t GroupOf(std::size_t candidate);
    void Join(std::size_t a, std::size_t b);
    bool StripsAdjacent(const cQuad& a, const cQuad& b, double tolerance) const;
    cTMStripData MergeMembers();
    double UnionArea();
    double CoveredLength(double t) const;

    int minSize;
    // For each candidate, the index of the first of its group; while the groups are found, of one before it in the
    // group, or of itself for the first.
    std::vector<std::size_t> groupOf;
    std::vector<std::size_t> order;
    std::vector<std::size_t> nextMember;
    std::vector<cQuad> members;
    std::vector<double> borders;
};
