/*
 * Draws the tree's icons in code and chooses one for each record. The Draw functions return lists
 * whose positions are the enumeration values, so a new image has to be added at the same place in
 * both. GetItemImage settles findings itself; for other records DoneStatusOf fetches a status word
 * and GetStatusImage looks it up in kStatusLines, where the order of the lines decides between
 * several matches.
 */
#include "ui/manager/ItemImages.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr CSize kIconSize = {16, 16};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(168, 168, 168);
constexpr COLORREF kRed = RGB(224, 40, 40);
constexpr COLORREF kGreen = RGB(32, 176, 64);
constexpr COLORREF kOlive = RGB(160, 144, 0);
constexpr COLORREF kOutline = RGB(88, 88, 88);

// In equal sectors, counter-clockwise from the top.
CImage DrawDisc(const std::vector<COLORREF>& sectors)
{
    // Around the centre at 8 the disc runs from 1.5 to 14.5, which keeps it inside the 16-pixel
    // icon. The outermost pixel of the radius is the outline.
    constexpr double kRadius = 6.5;
    return CImage(kIconSize, [&](double x, double y) -> std::optional<COLORREF> {
        const double dx = x - kIconSize.cx / 2.0;
        const double dy = y - kIconSize.cy / 2.0;
        const double distance = std::hypot(dx, dy);
        if (distance > kRadius)
            return std::nullopt;
        if (distance > kRadius - 1)
            return kOutline;
        // With y pointing down, this gives 0.25 at the left, 0.5 at the bottom and 0.75 at the
        // right. For red and green, 0.25 * 2 truncates to sector 0 and 0.75 * 2 to sector 1, so
        // the left half is red. Straight up can give exactly 1, which the remainder wraps to
        // sector 0.
        const double turn = std::atan2(dx, dy) / (2 * std::numbers::pi) + 0.5;
        return sectors[static_cast<std::size_t>(turn * static_cast<double>(sectors.size())) % sectors.size()];
    });
}

// The mark is ten pixels square.
CImage DrawBox(const std::vector<std::string_view>& mark, COLORREF colour)
{
    constexpr int kFirst = 2;
    constexpr int kLast = 13;
    return CImage(kIconSize, [&](double x, double y) -> std::optional<COLORREF> {
        // The smaller and the larger coordinate are enough to test all four sides at once: a pixel
        // is on the frame if either of its coordinates is 2 or 13.
        const auto [low, high] = std::minmax({static_cast<int>(x), static_cast<int>(y)});
        if (low < kFirst || high > kLast)
            return std::nullopt;
        if (low == kFirst || high == kLast)
            return kOutline;
        // Pixels 3 to 12 lie inside the frame and map to places 0 to 9 of the mark.
        const auto inMark = [&](double place) { return static_cast<std::size_t>(place) - kFirst - 1; };
        return !mark.empty() && mark[inMark(y)][inMark(x)] == '#' ? colour : kWhite;
    });
}

// A status matches when it has all the bits of `all` and none of those in `none`; other bits are
// ignored.
struct StatusLine
{
    int all;
    int none;
    eItemImage image;
};

constexpr StatusLine Exactly(int status, eItemImage image)
{
    // Every other bit is barred, so the line for 0x20 does not take 0x21.
    return {status, ~status, image};
}

// The first line that matches holds. The host's status words are described at eDoneStatus.
constexpr StatusLine kStatusLines[] = {
    Exactly(DONE_NOT_RUN, IMAGE_WHITE),
    Exactly(0x20, IMAGE_GREEN),
    Exactly(DONE_CLEAN, IMAGE_GREEN),
    Exactly(0x2000, IMAGE_RED),
    Exactly(DONE_ERRORS, IMAGE_RED),
    Exactly(0x200, IMAGE_OLIVE),
    Exactly(DONE_VALIDATION_ERRORS, IMAGE_OLIVE),
    Exactly(0x2, IMAGE_GREY),
    Exactly(DONE_VERIFIED, IMAGE_GREY),
    {0x1, 0x310, IMAGE_GREY},
    {0x100, 0x11, IMAGE_WHITE},
    {0x201, 0x10, IMAGE_OLIVE},
    {0x101, 0x10, IMAGE_OLIVE},
    {0x202, 0x10, IMAGE_OLIVE},
    {0x2023, 0x300, IMAGE_RED_GREEN},
    {0x2101, 0x20, IMAGE_RED_OLIVE},
    {0x2201, 0x20, IMAGE_RED_OLIVE},
    {0x121, 0x2000, IMAGE_OLIVE_GREEN},
    {0x221, 0x2000, IMAGE_OLIVE_GREEN},
    {0x2220, 0, IMAGE_OLIVE_GREEN_RED},
    {0x2120, 0, IMAGE_OLIVE_GREEN_RED},
};

int DoneStatusOf(const RuleTreeItem& record)
{
    switch (record.kind)
    {
    case RTI_RULE:
        return record.rule.GetDoneStatus();
    case RTI_RULE_NET:
    case RTI_NET_RULE:
        return record.rule.GetDoneStatus(record.net);
    case RTI_RULE_CLASS:
        return record.rule.GetDoneStatus(record.netClass);
    case RTI_RULE_CLASS_NET:
    case RTI_CLASS_NET_RULE:
        return record.rule.GetDoneStatus(record.netClass, record.net);
    // A net listed by itself or under a class shows its own status, not that for a single rule.
    case RTI_CLASS_NET:
    case RTI_NET:
        return record.net.GetDoneStatus();
    default:
        return 0;
    }
}

} // namespace

CImageList DrawItemImages()
{
    return {DrawDisc({kWhite}),         DrawDisc({kGrey}),        DrawDisc({kRed}),
            DrawDisc({kGreen}),         DrawDisc({kOlive}),       DrawDisc({kRed, kGreen}),
            DrawDisc({kOlive, kGreen}), DrawDisc({kRed, kOlive}), DrawDisc({kOlive, kGreen, kRed})};
}

// The blank image holds place 0, the state without a box, so the three boxes start at 1.
CImageList DrawStateImages()
{
    // clang-format off
    const std::vector<std::string_view> tick = {
        "..........",
        "........#.",
        ".......##.",
        "......###.",
        ".#...###..",
        ".##.###...",
        ".#####....",
        "..###.....",
        "...#......",
        ".........."};
    const std::vector<std::string_view> cross = {
        "..........",
        ".##....##.",
        ".###..###.",
        "..######..",
        "...####...",
        "...####...",
        "..######..",
        ".###..###.",
        ".##....##.",
        ".........."};
    // clang-format on
    return {CImage(), DrawBox({}, kWhite), DrawBox(tick, kGreen), DrawBox(cross, kGrey)};
}

eItemImage GetStatusImage(int doneStatus)
{
    for (const StatusLine& line : kStatusLines)
    {
        // The line {0x100, 0x11} takes 0x120, but not 0x101, whose lowest bit it bars.
        if ((doneStatus & line.all) == line.all && (doneStatus & line.none) == 0)
            return line.image;
    }
    return IMAGE_WHITE;
}

eItemImage GetItemImage(const RuleTreeItem& record)
{
    // A finding also belongs to a rule, so it is settled before the rule's status is asked for.
    if (record.error)
        return record.error.IsHidden() ? IMAGE_GREY : IMAGE_RED;
    return record.validationError ? IMAGE_OLIVE : GetStatusImage(DoneStatusOf(record));
}
