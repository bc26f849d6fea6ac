#pragma once

#include "ui/editors/pins/PinMapRow.h"
#include "window/controls/PictureCtrl.h"
#include "window/controls/Popups.h"

#include <string>

enum eRefPinRole
{
    REFPIN_LOW = -1,
    REFPIN_NONE = 0,
    REFPIN_HIGH = 1
};

// A pin on a power-supply net, and what it is to the signal pins being edited.
struct PowerPin
{
    ODB_DRCPin pin;
    eRefPinRole role = REFPIN_NONE;
};

constexpr COLORREF kSignalPinColour = kBlack;
constexpr COLORREF kEditedPinColour = RGB(0, 255, 0);

constexpr COLORREF ColourOf(eRefPinRole role)
{
    return role == REFPIN_LOW ? RGB(0, 0, 255) : role == REFPIN_HIGH ? RGB(255, 0, 0) : kWhite;
}

// All its pins belong to one component, and its lists stay where they are while the picture exists.
class iPinPatternOwner
{
public:
    virtual const SCC_Array<PowerPin>& GetPowerPins() const = 0;
    // Never empty.
    virtual const SCC_Array<PinMapRow*>& GetPinsToEdit() const = 0;

    // Null clears the highlight.
    virtual void SelectPin(const PowerPin* pin) = 0;
    virtual void SetPinRole(const PowerPin& pin, eRefPinRole role) = 0;

protected:
    ~iPinPatternOwner() = default;
};

// A drawn pin.
struct PinSpot
{
    std::string text;
    CPoint centre;
    int radius = 0;
    // Null for a pin whose role cannot be changed.
    const PowerPin* pin = nullptr;
};

// The pins of a component as they lie on the board, coloured by their roles.
class CPinPatternCtrl : public CPictureCtrl
{
public:
    explicit CPinPatternCtrl(iPinPatternOwner& owner) : owner(owner) {}

    // Where spots overlap, the one drawn first. Null for none.
    const PinSpot* HitTest(CPoint point) const;

private:
    void OnDraw(CDC& dc) override;
    void OnMouseMove(CPoint point) override;
    void OnMouseLeave() override { HideTooltip(); }
    void OnLButtonUp(CPoint point) override;
    void OnRButtonDown(CPoint point) override;

    void DrawSpot(CDC& dc, PinSpot spot, COLORREF colour);
    void HideTooltip();

    iPinPatternOwner& owner;
    // Made anew with the picture.
    SCC_Array<PinSpot> spots;
    CToolTip tooltip;
    const PinSpot* tooltipSpot = nullptr;
};
