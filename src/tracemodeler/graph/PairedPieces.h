#pragma once

#include "tracemodeler/graph/Piece.h"

#include <functional>
#include <vector>

struct cTMPairedPieces
{
    const cSegmet* piece = nullptr;
    // Null for a piece that runs alone.
    const cSegmet* partner = nullptr;
};

using cTMPairTest = std::function<bool(const ODB_DRCPath&, const ODB_DRCPath&)>;

// Names each trace piece of an edge once, in their order. A meander brings several pieces of either branch into
// one edge, so the closest are paired first. Pieces with metal between them are no pair.
std::vector<cTMPairedPieces> PairUpPieces(const cTMPieces& pieces, const cTMPairTest& areBranchesOfPair);
