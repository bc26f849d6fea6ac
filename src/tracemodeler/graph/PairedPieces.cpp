/*
 * Ranks the possible pairs by how far apart their centre lines run and lets the closest claim each
 * other first, so that each piece ends up in exactly one record.
 */
#include "tracemodeler/graph/PairedPieces.h"

#include <algorithm>
#include <utility>

namespace
{

struct Candidate
{
    int distance;
    std::size_t first;
    std::size_t second;
};

// A plane with holes shields no segment as a whole, so the search for partners looks through it.
bool IsMetalBetween(const cSegmet& a, const cSegmet& b)
{
    const auto [upper, lower] = a.layer < b.layer ? std::pair(&a, &b) : std::pair(&b, &a);
    // With layers 2 and 5, a cover 1 below the upper piece gives 1 < 3 and parts the two, while a
    // depth of 3 is the lower piece's own layer. Within one layer the difference is 0, so nothing
    // parts them.
    return std::min(upper->covers[SIDE_BOTTOM].depth, lower->covers[SIDE_TOP].depth) < lower->layer - upper->layer;
}

std::vector<Candidate> BestCandidatesFirst(const cTMPieces& pieces, const cTMPairTest& areBranchesOfPair)
{
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            if (const cSegmet& a = *pieces[i], &b = *pieces[j];
                areBranchesOfPair(a.trace, b.trace) && !IsMetalBetween(a, b))
                candidates.push_back({std::abs(a.offset - b.offset), i, j});
    std::ranges::stable_sort(candidates, {}, &Candidate::distance);
    return candidates;
}

} // namespace

std::vector<cTMPairedPieces> PairUpPieces(const cTMPieces& pieces, const cTMPairTest& areBranchesOfPair)
{
    std::vector<cTMPairedPieces> pairs;
    for (const auto& piece : pieces)
        pairs.push_back({piece.get()});

    const auto isFree = [&](std::size_t i) { return pairs[i].piece && !pairs[i].partner; };
    // The swap moves the later piece into the earlier one's record and leaves null in its own.
    // Neither is free after that, and the emptied record is erased below.
    for (const Candidate& candidate : BestCandidatesFirst(pieces, areBranchesOfPair))
        if (isFree(candidate.first) && isFree(candidate.second))
            std::swap(pairs[candidate.first].partner, pairs[candidate.second].piece);

    std::erase_if(pairs, [](const cTMPairedPieces& pair) { return !pair.piece; });
    return pairs;
}
