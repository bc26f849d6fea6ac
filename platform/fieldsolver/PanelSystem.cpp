#include "fieldsolver/PanelSystem.h"

#include <Eigen/Cholesky>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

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
double MeanLogNear(const Panel& a, const Panel& b, const EndTerms& terms)
{
    const double sum = terms.endStart + terms.startEnd - terms.startStart - terms.endEnd;
    return sum / (a.GetWidth() * b.GetWidth()) - 3;
}

bool AreNear(const Panel& a, const Panel& b)
{
    const double x = a.GetCenter() - b.GetCenter();
    const double y = a.depth - b.depth;
    const double distance2 = x * x + y * y;
    const double span = (a.GetWidth() + b.GetWidth()) / 2;
    return span * span >= kFarRatio * kFarRatio * distance2;
}

// The same from its series about the two centres, up to the sixth power, for panels that are not near. It takes one
// logarithm, and keeps its digits where the exact form would lose them.
double MeanLogFar(const Panel& a, const Panel& b)
{
    const double x = a.GetCenter() - b.GetCenter();
    const double y = a.depth - b.depth;
    const double distance2 = x * x + y * y;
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

bool IsSame(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Whether `next` begins, at the same depth, where `panel` ends, as the panels of one strip do. Then a difference
// taken at the end of one is the same, to the bit, as that taken at the start of the other.
bool Follows(const Panel& next, const Panel& panel)
{
    return IsSame(panel.end, next.start) && IsSame(panel.depth, next.depth);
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
// Neighbouring near pairs share ends, so each antiderivative is taken once: a pair takes two from the row above or
// from the column before where their panels follow each other, and three where both do.
void PanelSystem::FillMatrix(std::span<const Panel> panels, double extent)
{
    const double zeroLevel = std::log(extent * extent);
    Matrix potentials = Shape(matrix, panelCount, panelCount);
    // For each row, the terms in the column before, when its pair there was near.
    columnBefore.assign(panelCount, std::nullopt);
    for (std::size_t column = 0; column < panelCount; ++column)
    {
        const Panel& b = panels[column];
        const bool followsColumn = column > 0 && Follows(b, panels[column - 1]);
        std::optional<EndTerms> rowAbove;
        for (std::size_t row = column; row < panelCount; ++row)
        {
            const Panel& a = panels[row];
            std::optional<EndTerms>& left = columnBefore[row];
            if (!AreNear(a, b))
            {
                potentials(row, column) = zeroLevel - MeanLogFar(a, b);
                rowAbove.reset();
                left.reset();
                continue;
            }

            const double y = a.depth - b.depth;
            const bool followsRow = rowAbove && Follows(a, panels[row - 1]);
            const bool followsLeft = left && followsColumn;
            EndTerms terms;
            terms.endStart = followsLeft ? left->endEnd : Antiderivative(a.end - b.start, y);
            terms.startEnd = followsRow ? rowAbove->endEnd : Antiderivative(a.start - b.end, y);
            if (followsRow)
                terms.startStart = rowAbove->endStart;
            else
                terms.startStart = followsLeft ? left->startEnd : Antiderivative(a.start - b.start, y);
            terms.endEnd = Antiderivative(a.end - b.end, y);
            potentials(row, column) = zeroLevel - MeanLogNear(a, b, terms);
            rowAbove = terms;
            left = terms;
        }
    }
}

} // namespace fieldsolver
