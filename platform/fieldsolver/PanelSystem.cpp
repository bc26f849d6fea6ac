#include "fieldsolver/PanelSystem.h"

#include <Eigen/Cholesky>

#include <cmath>

namespace fieldsolver
{
namespace
{

using Matrix = Eigen::Map<Eigen::MatrixXd>;
// Between the groups of conductors that share a potential: the references, and each trace.
using GroupMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, 0, 3, 3>;

// Two panels are far apart when their half widths together are less than this fraction of their distance.
constexpr double kFarRatio = 0.6;

// Differentiated twice by x, this is ln(x² + y²) + 3.
double Antiderivative(double x, double y)
{
    const double distance2 = x * x + y * y;
    if (distance2 == 0)
        return 0;
    const double flat = (x * x - y * y) / 2 * std::log(distance2);
    return y == 0 ? flat : flat + 2 * x * y * std::atan(x / y);
}

// The mean, over the points of two panels, of the logarithm of their squared distance.
double MeanLogNear(const Panel& a, const Panel& b)
{
    const double y = a.depth - b.depth;
    const double sum = Antiderivative(a.end - b.start, y) + Antiderivative(a.start - b.end, y) -
                       Antiderivative(a.start - b.start, y) - Antiderivative(a.end - b.end, y);
    return sum / (a.GetWidth() * b.GetWidth()) - 3;
}

// The same from its series about the two centres, up to the sixth power. It takes one logarithm, and keeps its
// digits where the exact form would lose them.
double MeanLog(const Panel& a, const Panel& b)
{
    const double x = a.GetCenter() - b.GetCenter();
    const double y = a.depth - b.depth;
    const double distance2 = x * x + y * y;
    const double span = (a.GetWidth() + b.GetWidth()) / 2;
    if (span * span >= kFarRatio * kFarRatio * distance2)
        return MeanLogNear(a, b);

    const double inverse = 1 / distance2;
    const double p = a.GetWidth() * a.GetWidth() * inverse;
    const double q = b.GetWidth() * b.GetWidth() * inverse;
    const double sum = p + q;
    const double product = p * q;
    const double cos2 = (x * x - y * y) * inverse;
    const double cos4 = 2 * cos2 * cos2 - 1;
    const double cos6 = cos2 * (2 * cos4 - 1);
    return std::log(distance2) - cos2 * sum * (1.0 / 12) - cos4 * (sum * sum + product * (4.0 / 3)) * (1.0 / 160) -
           cos6 * sum * (sum * sum + 4 * product) * (1.0 / 1344);
}

// A column for each solution, and a row for each group.
GroupMatrix GetGroupCurrents(int traceCount)
{
    GroupMatrix currents(traceCount + 1, traceCount);
    if (traceCount == 1)
        currents << -1, 1;
    else
        currents << -2, 0, 1, 1, 1, -1;
    return currents;
}

Matrix Shape(std::vector<double>& memory, std::size_t rows, std::size_t columns)
{
    if (memory.size() < rows * columns)
        memory.resize(rows * columns);
    return {memory.data(), static_cast<Eigen::Index>(rows), static_cast<Eigen::Index>(columns)};
}

} // namespace

bool PanelSystem::Solve(std::span<const Panel> panels, int traceCount, double extent)
{
    panelCount = panels.size();
    FillMatrix(panels, extent);
    Matrix potentials = Shape(matrix, panelCount, panelCount);
    const Eigen::LLT<Eigen::Ref<Eigen::MatrixXd>> factors(potentials);
    if (factors.info() != Eigen::Success)
        return false;

    // What each panel carries when one group is at the potential 1 and the others at 0.
    const int groupCount = traceCount + 1;
    Matrix response = Shape(responses, panelCount, groupCount);
    response.setZero();
    for (int i = 0; i < response.rows(); ++i)
        response(i, panels[i].signal) = 1;
    for (int group = 0; group < groupCount; ++group)
        factors.solveInPlace(response.col(group));

    GroupMatrix capacitance = GroupMatrix::Zero(groupCount, groupCount);
    for (int i = 0; i < response.rows(); ++i)
        capacitance.row(panels[i].signal) += response.row(i);
    const GroupMatrix groupPotentials = capacitance.ldlt().solve(GetGroupCurrents(traceCount));

    Matrix result = Shape(currents, panelCount, traceCount);
    result = response.lazyProduct(groupPotentials);
    return result.allFinite();
}

// Only the lower triangle. Where the potential is 0 does not matter, as the currents sum to zero; putting that
// beyond the copper makes the matrix positive definite.
void PanelSystem::FillMatrix(std::span<const Panel> panels, double extent)
{
    const double zeroLevel = std::log(extent * extent);
    Matrix potentials = Shape(matrix, panelCount, panelCount);
    for (int column = 0; column < potentials.cols(); ++column)
    {
        for (int row = column; row < potentials.rows(); ++row)
            potentials(row, column) = zeroLevel - MeanLog(panels[row], panels[column]);
    }
}

} // namespace fieldsolver
