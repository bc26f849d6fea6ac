#pragma once

#include "fieldsolver/Strips.h"

#include <span>
#include <vector>

namespace fieldsolver
{

// A part of a strip over which the current density is taken as constant.
using Panel = Strip;

// Cuts a cross section into panels: fine near the traces and near the edges of strips, coarse where little current
// flows. The cost of a solve grows with the cube of their number.
class Mesh
{
public:
    void Build(const CrossSection& section, int accuracy);

    // In the order of the strips, and from left to right in each.
    std::span<const Panel> GetPanels() const { return panels; }

private:
    class Grading;

    // How many panels are wanted from the start of a stretch up to a position.
    struct Tally
    {
        double position = 0;
        double count = 0;
    };

    void DivideTrace(const Strip& trace, int count);
    void DivideReference(const Strip& strip, const CrossSection& section, const Grading& grading);
    void DivideStretch(const Strip& strip, double start, double end, const Grading& grading);
    void AddTallies(double start, double end, const Grading& grading);
    void AddPanel(const Strip& strip, double start, double end);

    std::vector<Panel> panels;
    std::vector<Tally> tallies;
};

} // namespace fieldsolver
