/*
 * Spoils a board by a random number of small changes, each picked from a list of functions that
 * take the board and the dice. All chance comes from the dice, so the same seed and board give the
 * same damage. The helpers at the top pick a random pin, ring, point, layer or length, and the
 * damaging functions build on them. They draw from the lists without looking whether these are
 * empty, so no step may remove the last path, via or area. Rings may cross themselves between
 * steps and are put right once at the end.
 */
#include "BoardDamage.h"

#include "boarddb/geometry/Ring.h"
#include "support/BoardBuilder.h"

#include <algorithm>

namespace
{

constexpr double kFarthest = Mm(700);
constexpr int kLongest = Mm(500);

// Clamps before it rounds, since the callers can hand in values far outside the board, which need
// not fit an int.
SYS_Point WithinLimits(double x, double y)
{
    return {RoundToInt(std::clamp(x, -kFarthest, kFarthest)), RoundToInt(std::clamp(y, -kFarthest, kFarthest))};
}

// The pointers lead into the board's own vectors, so they hold only until one of these grows or
// shrinks. Callers use them at once and add nothing meanwhile.
std::vector<SYS_Point*> PointsOf(Board& board)
{
    std::vector<SYS_Point*> points;
    const auto add = [&points](std::vector<SYS_Point>& list) {
        for (SYS_Point& point : list)
            points.push_back(&point);
    };
    for (BoardComponent& component : board.components)
        for (BoardPin& pin : component.pins)
            points.push_back(&pin.at);
    for (BoardVia& via : board.vias)
        points.push_back(&via.at);
    for (BoardPath& path : board.paths)
        add(path.points);
    for (BoardArea& area : board.areas)
    {
        add(area.outline);
        std::ranges::for_each(area.holes, add);
    }
    return points;
}

BoardPin& AnyPin(Board& board, Dice& dice)
{
    return dice.From(dice.From(board.components).pins);
}

BoardPadStack& AnyPadStack(Board& board, Dice& dice)
{
    return dice.OneIn(2) ? static_cast<BoardPadStack&>(dice.From(board.vias)) : AnyPin(board, dice);
}

BoardRing& AnyRing(Board& board, Dice& dice)
{
    BoardArea& area = dice.From(board.areas);
    return area.holes.empty() || dice.OneIn(2) ? area.outline : dice.From(area.holes);
}

// A quarter of the throws give a pin or via. Of the other three quarters a third goes to rings and
// two thirds to paths, which makes 1/4 rings and 1/2 path points.
SYS_Point& AnyPoint(Board& board, Dice& dice)
{
    if (dice.OneIn(4))
        return AnyPadStack(board, dice).at;
    return dice.From(dice.OneIn(3) ? AnyRing(board, dice) : dice.From(board.paths).points);
}

// Throws again until it hits a metal layer, so the board must have at least one.
int AnyMetalLayer(const Board& board, Dice& dice)
{
    const int layer = dice.Below(board.layers.size());
    return board.layers[layer].IsMetal() ? layer : AnyMetalLayer(board, dice);
}

// The longest is listed twice and so comes up in at least two of five throws. Results lie between
// 1 and kLongest.
int OddLength(Dice& dice)
{
    return dice.OneOf({1, kLongest, kLongest, RoundToInt(dice.Magnitude(1, kLongest)), Mm(dice.Magnitude(0.01, 30))});
}

SYS_Point OddPlace(SYS_Point from, Board& board, Dice& dice)
{
    const double step = dice.Magnitude(1, Mm(20));
    const auto way = [&dice] { return dice.OneOf({-1.0, 0.0, 1.0, dice.Between(-1, 1)}); };
    // Thrown in two statements, because the order in which function arguments are evaluated is not
    // fixed, and the same seed must give the same place.
    const double dx = way();
    const double dy = way();
    // The third choice goes to the limits: twice kFarthest is enough to cross the whole range, so
    // with dx = 1 even a point at -700 mm arrives at 700 mm, and one at 40 mm is clamped from 1440
    // to 700.
    return dice.OneOf({WithinLimits(from.x + dx * step, from.y + dy * step), AnyPoint(board, dice),
                       WithinLimits(from.x + dx * 2 * kFarthest, from.y + dy * 2 * kFarthest)});
}

void MovePoint(Board& board, Dice& dice)
{
    SYS_Point& point = AnyPoint(board, dice);
    point = OddPlace(point, board, dice);
}

// What meets there stays connected, so the net still passes validation.
void MoveJunction(Board& board, Dice& dice)
{
    // A copy and not a reference: the loop overwrites the point it was taken from, and later
    // points must still be compared with the old place.
    const SYS_Point from = AnyPoint(board, dice);
    const SYS_Point to = OddPlace(from, board, dice);
    for (SYS_Point* point : PointsOf(board))
        *point = *point == from ? to : *point;
}

void DamageRing(Board& board, Dice& dice)
{
    BoardRing& ring = AnyRing(board, dice);
    const SYS_Point corner = dice.From(ring);
    // All corners get one height, which leaves a ring without any area.
    BoardRing flat = ring;
    for (SYS_Point& point : flat)
        point.y = corner.y;
    BoardRing reordered = ring;
    // The chosen corner can be the first itself, and then the ring stays as it was.
    std::swap(reordered.front(), dice.From(reordered));
    BoardRing spiked = ring;
    spiked.push_back(OddPlace(corner, board, dice));
    // All five candidates are built before one is picked: a ring shrunk to a single place, the
    // three made above, and a copy of some ring of the board.
    ring = dice.OneOf({BoardRing(3, corner), flat, reordered, spiked, AnyRing(board, dice)});
}

void AddBend(Board& board, Dice& dice)
{
    std::vector<SYS_Point>& points = dice.From(board.paths).points;
    const SYS_Point known = dice.From(points);
    const SYS_Point bend = dice.OneIn(2) ? known : OddPlace(known, board, dice);
    // Inserts between the ends and never outside them. With four points, Below(3) gives 0 to 2 and
    // the bend lands at index 1 to 3. The path needs two points or more.
    points.insert(points.begin() + 1 + dice.Below(points.size() - 1), bend);
}

// A twin, a loop, a stub or a path without length.
void AddPath(Board& board, Dice& dice)
{
    // A copy, so the new path keeps the net, layer and width of the old one.
    BoardPath path = dice.From(board.paths);
    const SYS_Point start = path.points.front();
    const SYS_Point finish = path.points.back();
    const SYS_Point odd = OddPlace(start, board, dice);
    // Each shape holds at least one end of the copied path, so the new path touches it.
    path.points = dice.OneOf<std::vector<SYS_Point>>(
        {path.points, {finish, start}, {start, odd, finish}, {start, odd, start}, {finish, odd}, {start, start}});
    board.paths.push_back(path);
}

// Of any net, right under or beside some path.
void AddArea(Board& board, Dice& dice)
{
    const SYS_Point corner = dice.From(dice.From(board.paths).points);
    board.areas.push_back({dice.Below(board.nets.size()),
                           AnyMetalLayer(board, dice),
                           {corner, OddPlace(corner, board, dice), OddPlace(corner, board, dice)}});
}

// List is a pointer to the member vector to change. The last item is never dropped, since the
// other functions here need one to pick from.
template <auto List>
void DropOrRepeat(Board& board, Dice& dice)
{
    auto& items = board.*List;
    const auto item = items.begin() + dice.Below(items.size());
    if (items.size() > 1 && dice.OneIn(2))
        items.erase(item);
    else
        items.push_back(*item);
}

void ChangeSize(Board& board, Dice& dice)
{
    BoardPin& pin = AnyPin(board, dice);
    BoardVia& via = dice.From(board.vias);
    int* width = &dice.From(board.paths).width;
    // Width is listed twice, so two of seven throws change a path and the rest a pin or via.
    int* size = dice.OneOf({width, width, &pin.width, &pin.height, &pin.drill, &via.diameter, &via.drill});
    *size = OddLength(dice);
    pin.angle = dice.OneOf({0.0, 45.0, dice.Between(0, 360), 1e308});
}

void ChangeAllWidths(Board& board, Dice& dice)
{
    const int width = OddLength(dice);
    for (BoardPath& path : board.paths)
        path.width = width;
}

void ChangeNet(Board& board, Dice& dice)
{
    int* net = dice.OneOf({&dice.From(board.paths).net, &dice.From(board.areas).net, &AnyPadStack(board, dice).net});
    *net = dice.Below(board.nets.size());
}

void ChangeLayer(Board& board, Dice& dice)
{
    BoardPadStack& stack = AnyPadStack(board, dice);
    int* layer =
        dice.OneOf({&dice.From(board.paths).layer, &dice.From(board.areas).layer, &stack.firstLayer, &stack.lastLayer});
    *layer = AnyMetalLayer(board, dice);
}

void ChangeStackUp(Board& board, Dice& dice)
{
    BoardLayer& layer = dice.From(board.layers);
    // One property changes per call: the type in 1/3 of the calls, the permittivity in 2/3 * 1/4 =
    // 1/6, the clearance in 1/6 and the thickness in the remaining 1/3. The clearance is one less
    // than a length, so it can be 0.
    if (dice.OneIn(3))
        layer.type = dice.OneOf({LAYER_SIGNAL, LAYER_PLANE});
    else if (dice.OneIn(4))
        layer.permittivity = dice.OneOf({1e-300, 0.5, 1e6, 1e308});
    else if (dice.OneIn(3))
        board.clearance = OddLength(dice) - 1;
    else
        layer.thickness = ToMeters(std::min(OddLength(dice), kLongest - 1));
}

void ChangeRoles(Board& board, Dice& dice)
{
    BoardNet& net = dice.From(board.nets);
    net.voltage = dice.OneOf<std::optional<double>>({net.voltage, std::nullopt, 0, -1e308});
    net.kneeFrequency = dice.OneOf({0.0, 1e-300, 1.0, 1e308});
    net.ignored = dice.OneIn(8);
    BoardComponent& component = dice.From(board.components);
    component.type = dice.From(board.components).type;
    BoardPin& pin = dice.From(component.pins);
    // The index is drawn from the same component and so stays in range, but it can name the pin
    // itself.
    pin.low = {dice.Below(component.pins.size())};
}

void ScaleAndMove(Board& board, Dice& dice)
{
    const double scale = dice.OneOf({1.0, 15.0, dice.Magnitude(1e-7, 100)});
    const double turn = dice.OneOf({0.0, 1e-7, dice.Between(0, 7)});
    const double shift = dice.OneOf({0.0, -kFarthest, kFarthest - Mm(50)});
    // Each point goes through the same formula, so points that met still meet. With a scale of 15,
    // no turn and no shift, 40 mm becomes 600 mm, while 60 mm would be 900 mm and ends at the
    // limit of 700 mm.
    for (SYS_Point* point : PointsOf(board))
    {
        *point = WithinLimits(shift + scale * (point->x * std::cos(turn) - point->y * std::sin(turn)),
                              shift + scale * (point->x * std::sin(turn) + point->y * std::cos(turn)));
    }
}

// Makes many things touch, line up and fall together.
void SnapToGrid(Board& board, Dice& dice)
{
    const int pitch = Mm(dice.OneOf({0.25, 1.0, 5.0}));
    // Integer division cuts towards zero: at a pitch of 1 mm, 2.7 becomes 2 and -2.7 becomes -2.
    // Equal points stay equal.
    for (SYS_Point* point : PointsOf(board))
        *point = {point->x / pitch * pitch, point->y / pitch * pitch};
}

// A board file must not hold a ring that crosses itself. Turning the run of edges between two that cross around makes
// the ring shorter each time, so this ends, and keeps every corner.
void Untangle(BoardRing& ring)
{
    // Edge i starts at corner i. If edges 0 and 2 of A B C D cross, corners 1 to 2 are reversed
    // and the ring becomes A C B D. The search starts afresh each time, as the reversal changes
    // the edges.
    while (const auto crossing = boarddb::Ring(ring).FindCrossing())
        std::reverse(ring.begin() + static_cast<std::ptrdiff_t>(crossing->first) + 1,
                     ring.begin() + static_cast<std::ptrdiff_t>(crossing->second) + 1);
}

} // namespace

void DamageBoard(Board& board, Dice& dice)
{
    for (int left = RoundToInt(dice.Magnitude(1, 20)); left > 0; --left)
    {
        // The changes to the whole board share one of the sixteen places below, so they come up
        // far less often than the local ones.
        const auto ofTheWhole = dice.OneOf({ScaleAndMove, ScaleAndMove, SnapToGrid, ChangeAllWidths});
        dice.OneOf({MovePoint, MoveJunction, MoveJunction, DamageRing, AddBend, AddPath, AddArea,
                    DropOrRepeat<&Board::paths>, DropOrRepeat<&Board::vias>, DropOrRepeat<&Board::areas>, ChangeSize,
                    ChangeNet, ChangeLayer, ChangeStackUp, ChangeRoles, ofTheWhole})(board, dice);
    }
    // Comes after all the steps, since moving, adding or snapping corners can make any ring cross
    // itself.
    for (BoardArea& area : board.areas)
    {
        Untangle(area.outline);
        std::ranges::for_each(area.holes, Untangle);
    }
}
