#pragma once

#include "fieldsolver/Mesh.h"

#include <optional>
#include <span>
#include <vector>

namespace fieldsolver
{

// The four antiderivatives that give the mean logarithm of two near panels a and b, each named by the ends of a and
// of b whose difference it takes.
struct EndTerms
{
    double endStart = 0;
    double startEnd = 0;
    double startStart = 0;
    double endEnd = 0;
};

// The equations between the currents of the panels and their mean potentials, in Galerkin's form: the matrix is
// symmetric and positive definite, and the current of a whole strip comes out far better than that of one panel.
class PanelSystem
{
public:
    // False when there is no finite solution. No two panels may be farther apart than `extent`.
    bool Solve(std::span<const Panel> panels, int traceCount, double extent);

    // One for each panel; the solutions are those of FS_Output.
    std::span<const double> GetCurrents(int solution) const
    {
        return std::span(currents).subspan(solution * panelCount, panelCount);
    }

private:
    void FillMatrix(std::span<const Panel> panels, double extent);

    std::size_t panelCount = 0;
    // By columns. All keep their memory from one solve to the next.
    std::vector<double> matrix;
    std::vector<double> responses;
    std::vector<double> currents;
    std::vector<std::optional<EndTerms>> columnBefore;
};

} // namespace fieldsolver
