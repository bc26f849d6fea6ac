/*
 * Draws one component's pins as coloured circles and turns mouse input on them into calls to the
 * owner. Each redraw takes the pin lists from the owner, fits the board positions to the control
 * and records a spot per circle; hovering, clicking and the popup menu then look up those spots
 * through one hit test. A supply pin's spot points to the owner's own record, which is how a click
 * leads back to the pin. The owner carries out role changes and has to have the picture redrawn
 * afterwards.
 */
#include "ui/editors/pins/PinPatternCtrl.h"

#include "host/Ranges.h"
#include "host/Units.h"
#include "system/String.h"

#include <algorithm>
#include <limits>

namespace
{

constexpr COLORREF kBackground = RGB(64, 64, 64);
constexpr double kFilledShare = 0.8;
constexpr std::size_t kMaxTooltipLength = 126;

// In pixels.
constexpr int kOutlineMargin = 7;
constexpr int kOutlineWidth = 2;
constexpr int kSignalPinRadius = 3;
// Larger than a plain signal pin, so the circle of an edited pin covers the small one already
// drawn for it, and below the outline margin, so the outermost circles stay clear of the frame.
constexpr int kMarkedPinRadius = 4;

constexpr int kMakeLowCommand = 32774;
constexpr int kMakeHighCommand = 32775;
constexpr int kMakeNoneCommand = 32776;

// Places the pins of a component in the middle of the picture, with their longer extent running across it.
class PinLayout
{
public:
    // The component must have at least one pin, because the first one serves as the origin.
    PinLayout(const ODB_DRCComp& component, CSize room) : origin((*PinsOf(component).begin()).GetPosition())
    {
        for (const ODB_DRCPin& pin : PinsOf(component))
        {
            const SYS_Point offset = pin.GetPosition() - origin;
            low = {std::min(low.x, offset.x), std::min(low.y, offset.y)};
            high = {std::max(high.x, offset.x), std::max(high.y, offset.y)};
        }
        // Swapping x and y mirrors the pattern instead of rotating it. A low corner stays a low
        // corner, as both corners are swapped alike.
        swapAxes = high.x - low.x < high.y - low.y;
        low = Turn(low);
        high = Turn(high);

        // Pins that all lie in one place are drawn at the centre, whatever the scale.
        scale = low == high ? 0 : std::min(ScaleFor(room.cx, high.x - low.x), ScaleFor(room.cy, high.y - low.y));
        // With extents from 0 to 400 by 0 to 100 in a room of 300 by 100, the scales are 0.6 and
        // 0.8. The smaller wins, offsetX becomes 150 - 0.6 * 200 = 30, and the pins run from pixel
        // 30 to 270.
        offsetX = room.cx / 2.0 - scale * (low.x + high.x) / 2;
        offsetY = room.cy / 2.0 - scale * (low.y + high.y) / 2;
    }

    CPoint PlaceOf(const ODB_DRCPin& pin) const { return ToPixels(Turn(pin.GetPosition() - origin)); }

    CRect GetOutline() const
    {
        const CPoint first = ToPixels(low);
        const CPoint last = ToPixels(high);
        return {first.x - kOutlineMargin, first.y - kOutlineMargin, last.x + kOutlineMargin, last.y + kOutlineMargin};
    }

private:
    static double ScaleFor(int pixels, int extent)
    {
        // Infinity for pins in a straight line leaves the scale to the other axis.
        return extent > 0 ? kFilledShare * pixels / extent : std::numeric_limits<double>::infinity();
    }

    SYS_Point Turn(SYS_Point offset) const { return swapAxes ? SYS_Point{offset.y, offset.x} : offset; }

    CPoint ToPixels(SYS_Point turned) const
    {
        return {TruncateToInt(turned.x * scale + offsetX), TruncateToInt(turned.y * scale + offsetY)};
    }

    SYS_Point origin;
    // The corners of the pins' extents, from the origin and along the picture's axes.
    SYS_Point low;
    SYS_Point high;
    bool swapAxes = false;
    double scale = 0;
    double offsetX = 0;
    double offsetY = 0;
};

std::string Describe(const ODB_DRCPin& pin)
{
    return Format("pin:%s (net:%s)", pin.GetNamePtr(), pin.GetNet().GetNamePtr());
}

std::string Describe(const PowerPin& power)
{
    const ODB_DRCNet net = power.pin.GetNet();
    const std::string voltage = Format(", %.1f volt", net.GetPowerSupplyVoltage());
    return Format("pin:%s (net:%s%s)", power.pin.GetNamePtr(), net.GetNamePtr(), voltage.c_str());
}

} // namespace

const PinSpot* CPinPatternCtrl::HitTest(CPoint point) const
{
    // The comparison is strict: with radius 3, an offset of (2, 2) hits since 8 < 9, while (3, 0)
    // misses. The result points into the spots and is void after the next redraw.
    const PinSpot* hit = std::ranges::find_if(spots, [point](const PinSpot& spot) {
        const double dx = point.x - spot.centre.x;
        const double dy = point.y - spot.centre.y;
        return dx * dx + dy * dy < spot.radius * spot.radius;
    });
    return hit == spots.end() ? nullptr : hit;
}

void CPinPatternCtrl::OnDraw(CDC& dc)
{
    // Has to come before the spots are removed, since tooltipSpot points at one of them.
    HideTooltip();
    spots.RemoveAll();

    const ODB_DRCComp component = owner.GetPinsToEdit()[0]->pin.GetComp();
    const PinLayout layout(component, GetClientRect().Size());
    dc.FillSolidRect(GetClientRect(), kBackground);
    dc.FrameRect(layout.GetOutline(), kOutlineWidth, kWhite);

    for (const ODB_DRCPin& pin : PinsOf(component))
    {
        if (!pin.GetNet().IsPowerSupply())
            DrawSpot(dc, {Describe(pin), layout.PlaceOf(pin), kSignalPinRadius}, kSignalPinColour);
    }
    for (const PowerPin& power : owner.GetPowerPins())
        DrawSpot(dc, {Describe(power), layout.PlaceOf(power.pin), kMarkedPinRadius, &power}, ColourOf(power.role));
    for (const PinMapRow* edited : owner.GetPinsToEdit())
        DrawSpot(dc, {Describe(edited->pin), layout.PlaceOf(edited->pin), kMarkedPinRadius}, kEditedPinColour);
}

void CPinPatternCtrl::OnMouseMove(CPoint point)
{
    // Remembering the spot keeps the tooltip from being shown again on every move within the same
    // circle.
    const PinSpot* spot = HitTest(point);
    if (!spot)
        HideTooltip();
    else if (std::exchange(tooltipSpot, spot) != spot)
        tooltip.Show(*this, spot->text.substr(0, kMaxTooltipLength), point);
}

void CPinPatternCtrl::OnLButtonUp(CPoint point)
{
    // A click beside the circles, or on one without a changeable role, clears the highlight.
    const PinSpot* spot = HitTest(point);
    owner.SelectPin(spot ? spot->pin : nullptr);
}

void CPinPatternCtrl::OnRButtonDown(CPoint point)
{
    const PinSpot* spot = HitTest(point);
    if (!spot || !spot->pin)
        return;

    // Refers to the owner's record and not to the spot, so it outlasts a redraw that replaces the
    // spots.
    const PowerPin& pin = *spot->pin;
    HideTooltip();
    owner.SelectPin(nullptr);
    const std::vector<MenuItem> menu = {{kMakeLowCommand, "Make Low Reference", pin.role != REFPIN_LOW},
                                        {kMakeHighCommand, "Make High Reference", pin.role != REFPIN_HIGH},
                                        {kMakeNoneCommand, "Make no reference", pin.role != REFPIN_NONE}};
    if (const std::optional<int> command = TrackPopupMenu(*this, menu, point))
        owner.SetPinRole(pin, command == kMakeLowCommand    ? REFPIN_LOW
                              : command == kMakeHighCommand ? REFPIN_HIGH
                                                            : REFPIN_NONE);
}

void CPinPatternCtrl::DrawSpot(CDC& dc, PinSpot spot, COLORREF colour)
{
    // Drawing comes first because the spot is moved into the list afterwards. The list thus keeps
    // the drawing order on which the hit test relies.
    const auto [x, y] = spot.centre;
    dc.Ellipse({x - spot.radius, y - spot.radius, x + spot.radius, y + spot.radius}, colour);
    spots.Add(std::move(spot));
}

void CPinPatternCtrl::HideTooltip()
{
    tooltipSpot = nullptr;
    tooltip.Hide();
}
