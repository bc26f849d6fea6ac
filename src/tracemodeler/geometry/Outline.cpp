#include "tracemodeler/geometry/Outline.h"

// Leaves out every vertex that lies beyond the same side of the window as both its neighbours: the triangle that
// this cuts off lies beyond that side too.
class cTMOutline::Simplifier
{
public:
    Simplifier(const cTMClipWindow& window, std::vector<SYS_Point>& result) : window(window), result(result) {}

    // Single vertices are held against two sides only: beside a short segment, few lie beyond the others alone.
    void Add(cTMRing points)
    {
        for (const SYS_Point point : points)
            Add(point, window.Beyond(point, 0) | window.Beyond(point, 2));
    }

    void Add(SYS_Point point, cTMClipWindow::SideBits beyond)
    {
        if (beyond & beyondLast & beyondLastButOne)
            result.back() = point;
        else
            Append(point);
        beyondLast = beyond;
        beyondAll &= beyond;
    }

    bool IsAllBeyondOneSide() const { return beyondAll != 0; }

    const cTMClipWindow& window;

private:
    // The rarer case, kept out of line so that the rest fits into the loop over the vertices.
    [[gnu::noinline]] void Append(SYS_Point point)
    {
        result.push_back(point);
        beyondLastButOne = beyondLast;
    }

    std::vector<SYS_Point>& result;
    cTMClipWindow::SideBits beyondLast = 0;
    cTMClipWindow::SideBits beyondLastButOne = 0;
    cTMClipWindow::SideBits beyondAll = ~0U;
};

bool cTMOutline::Run::IsShort() const
{
    constexpr std::size_t kShortRun = 24;
    return points.size() <= kShortRun;
}

cTMOutline::cTMOutline(cTMRing ring) : ring(ring)
{
    Run deepest{ring};
    while (!deepest.IsShort())
        deepest = deepest.SecondHalf();
    boxes.resize(deepest.box + 1);
    MakeBoxes({ring});
}

DB_Box cTMOutline::MakeBoxes(const Run& run)
{
    if (run.IsShort())
        return boxes[run.box] = BoxAround(run.points);
    return boxes[run.box] = BoxAround(MakeBoxes(run.FirstHalf()), MakeBoxes(run.SecondHalf()));
}

void cTMOutline::SimplifyAround(const cTMClipWindow& window, std::vector<SYS_Point>& result) const
{
    result.clear();
    if (ring.empty())
        return;
    Simplifier simplifier(window, result);
    Simplify({ring}, simplifier);
    if (simplifier.IsAllBeyondOneSide())
        result.clear();
}

void cTMOutline::Simplify(const Run& run, Simplifier& simplifier) const
{
    if (const cTMClipWindow::SideBits beyond = simplifier.window.Beyond(boxes[run.box]))
    {
        simplifier.Add(run.points.front(), beyond);
        simplifier.Add(run.points.back(), beyond);
    }
    else if (run.IsShort())
        simplifier.Add(run.points);
    else
    {
        Simplify(run.FirstHalf(), simplifier);
        Simplify(run.SecondHalf(), simplifier);
    }
}
