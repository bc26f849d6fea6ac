#pragma once

#include "fieldsolver/FieldSolver.h"

#include <vector>

namespace fieldsolver
{

// A flat stretch of one conductor.
struct Strip
{
    double start = 0;
    double end = 0;
    double depth = 0;
    int conductor = 0;
    eFSSignal signal = FS_REFERENCE;

    double GetWidth() const { return end - start; }
    double GetCenter() const { return (start + end) / 2; }
};

// The copper of a cross section as strips that do not overlap.
class CrossSection
{
public:
    // False when the input is unusable.
    bool Build(const FS_Input& input);

    // The strips of one conductor follow each other.
    std::span<const Strip> GetStrips() const { return strips; }
    std::span<const Strip> GetTraces() const { return GetStrips().first(traceCount); }
    std::span<const Strip> GetReferences() const { return GetStrips().subspan(traceCount); }

    // No two points of the copper are farther apart.
    double GetExtent() const { return extent; }
    // The least length that can be told from none.
    double GetResolution() const { return extent * 1e-8; }

private:
    void Measure(const FS_Input& input);
    Strip MakeStrip(const FS_Input& input, int index) const;
    bool AreLevel(const Strip& a, const Strip& b) const;
    void AddUncovered(const Strip& strip, std::size_t firstCover);

    std::vector<double> layerDepths;
    std::vector<Strip> strips;
    std::size_t traceCount = 0;
    double extent = 0;
};

} // namespace fieldsolver
