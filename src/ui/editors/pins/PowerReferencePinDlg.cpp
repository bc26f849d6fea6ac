/*
 * Lets the user sort a component's supply pins into low, high and unassigned, and writes the
 * choice to the edited signal pins on OK. One list of supply pins is the shared state: grid rows
 * hold indices into it and the picture holds addresses of its elements, so it must be loaded
 * before the grids are filled and keep its elements in place afterwards. Arrow clicks and the
 * picture's menu both end in the same role change, which flips the visibility of two rows and
 * redraws the picture.
 */
#include "ui/editors/pins/PowerReferencePinDlg.h"

#include "host/Ranges.h"
#include "system/String.h"
#include "window/WaitCursor.h"
#include "window/dialogs/MessageBox.h"

#include <algorithm>

namespace
{

using enum CGXPowerPinGrid::eColumn;

constexpr eRefPinRole kRoles[] = {REFPIN_NONE, REFPIN_LOW, REFPIN_HIGH};
constexpr COLORREF kHighlight = RGB(220, 220, 220);
constexpr int kSwatchSize = 14;

// The shape is sampled over 0 to 14 in both directions; what lies below 1 or above 13 becomes the
// black border, which keeps the white swatch visible.
CImage Swatch(COLORREF colour)
{
    return CImage({kSwatchSize, kSwatchSize}, [colour](double x, double y) {
        const bool onEdge = std::min(x, y) < 1 || std::max(x, y) > kSwatchSize - 1;
        return onEdge ? kBlack : colour;
    });
}

// Takes the colours from the same definitions as the picture, so the two agree. Five entries of 10
// units from top 141 end at 191, just inside the group box that ends at 193; a sixth would not
// fit.
void AddLegend(DialogTemplate& layout, int left, int top)
{
    const std::pair<const char*, COLORREF> entries[] = {{"High reference pins", ColourOf(REFPIN_HIGH)},
                                                        {"Low reference pins", ColourOf(REFPIN_LOW)},
                                                        {"Signal pins", kSignalPinColour},
                                                        {"Pins to edit reference", kEditedPinColour},
                                                        {"Power supply pins", ColourOf(REFPIN_NONE)}};
    for (const auto& [text, colour] : entries)
    {
        layout.controls.push_back({IDC_STATIC, CONTROL_PICTURE, "", {left, top, 12, 10}, Swatch(colour)});
        layout.controls.push_back({IDC_STATIC, CONTROL_LABEL, text, {left + 13, top, 100, 10}});
        top += 10;
    }
}

DialogTemplate PinDialogTemplate()
{
    using Dlg = CPowerReferencePinDlg;
    DialogTemplate layout{
        "Assign Power Reference Pins",
        {430, 228},
        {{IDC_STATIC, CONTROL_LABEL, "Low reference pins", {7, 5, 128, 9}},
         GridControl<CGXPowerPinGrid>(Dlg::IDC_LOW_PINS, {7, 15, 128, 73}),
         // "Avaliable" as the dialog has always read.
         {IDC_STATIC, CONTROL_LABEL, "Avaliable power supply pins", {141, 5, 148, 9}},
         GridControl<CGXPowerPinGrid>(Dlg::IDC_AVAILABLE_PINS, {141, 15, 148, 73}),
         {IDC_STATIC, CONTROL_LABEL, "High reference pins", {295, 5, 128, 9}},
         GridControl<CGXPowerPinGrid>(Dlg::IDC_HIGH_PINS, {295, 15, 128, 73}),
         // "Componet" as well.
         {IDC_STATIC, CONTROL_LABEL, "Componet pins' pattern", {7, 92, 100, 9}},
         {IDC_STATIC, CONTROL_LABEL, "Reference Designator:", {141, 92, 95, 9}},
         {IDC_STATIC, CONTROL_LABEL, "Model:", {240, 92, 49, 9}},
         {Dlg::IDC_PIN_PATTERN, CONTROL_CUSTOM, "Picture will be plcaed here", {7, 102, 282, 119}},
         {IDC_STATIC, CONTROL_GROUP_BOX, "Hints", {295, 92, 128, 101}},
         {IDC_STATIC,
          CONTROL_LABEL,
          "Right click on the power supply pin in the picture to invoke popup menu, or click on the arrows in the "
          "grids to make reference assignments",
          {299, 101, 122, 40}},
         {Dlg::IDC_USER_CONFIRMED, CONTROL_CHECK_BOX, "Make \"user confirmed\" on exit", {295, 195, 128, 10}},
         {IDOK, CONTROL_BUTTON, "OK", {317, 207, 50, 14}},
         {IDCANCEL, CONTROL_BUTTON, "Cancel", {373, 207, 50, 14}}}};
    AddLegend(layout, 299, 141);
    return layout;
}

// A pin that is both counts as low.
eRefPinRole RoleIn(const ODB_DRCPinPowerReference& reference, const ODB_DRCPin& pin)
{
    // Taking the pins as a parameter keeps the temporary vector alive for the search and makes
    // begin and end come from the same one.
    const auto isAmong = [&](const auto& pins) { return std::find(pins.begin(), pins.end(), pin) != pins.end(); };
    if (isAmong(LowPinsOf(reference).ToVector()))
        return REFPIN_LOW;
    return isAmong(HighPinsOf(reference).ToVector()) ? REFPIN_HIGH : REFPIN_NONE;
}

} // namespace

CPowerReferencePinDlg::CPowerReferencePinDlg(const CDRCPinRefRule& rule, SCC_Array<PinMapRow*> pinsToEdit, CWnd* parent)
    : CDialog(PinDialogTemplate(), parent), rule(rule), pinsToEdit(std::move(pinsToEdit))
{
    // Both bindings are to members, so userConfirmed, which starts as true, gives the check box
    // its first state.
    DDX_Control(IDC_PIN_PATTERN, picture);
    DDX_Check(IDC_USER_CONFIRMED, userConfirmed);
}

void CPowerReferencePinDlg::OnInitDialog()
{
    for (const eRefPinRole role : kRoles)
        GridOf(role).SetupGrid(*this);
    // Low is the leftmost role and high the rightmost, so neither list has a neighbour on that
    // side.
    GridOf(REFPIN_LOW).HideCol(COLUMN_LEFT_ARROW);
    GridOf(REFPIN_HIGH).HideCol(COLUMN_RIGHT_ARROW);

    // Any edited pin would do, as they all belong to one component.
    const ODB_DRCComp component = pinsToEdit[0]->pin.GetComp();
    LoadPowerPins(component);
    // The dialog stays open after the message, with empty grids.
    if (powerPins.IsEmpty())
    {
        MessageBox(this, Format("No Power Pins are found in component \"%s\"", component.GetNamePtr()),
                   "Power Pin Map Error", MB_OK | MB_ICONERROR);
    }
    for (const eRefPinRole role : kRoles)
        FillGrid(GridOf(role));
}

void CPowerReferencePinDlg::OnOK()
{
    // Fetches the check box into userConfirmed, which Assign reads. References missing from the
    // rule are added in the loop below and not earlier, so cancelling leaves the rule without
    // them.
    UpdateData(true);
    for (PinMapRow* record : pinsToEdit)
        Assign(record->RequirePowerRef(rule));
    CDialog::OnOK();
}

// The lists stand in the order of their roles, so an arrow takes a pin to the next role on its side.
bool CPowerReferencePinDlg::OnGridButtonClicked(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col)
{
    const PowerPin& pin = PinOf(grid, row);
    // Each comparison counts as 0 or 1. The left arrow on an unassigned pin gives 0 + 0 - 1 = -1,
    // which is low. A click in another column leaves the role as it was and is reported as unused.
    const int role = pin.role + (col == COLUMN_RIGHT_ARROW) - (col == COLUMN_LEFT_ARROW);
    if (role == pin.role || role < REFPIN_LOW || role > REFPIN_HIGH)
        return false;
    SetPinRole(pin, static_cast<eRefPinRole>(role));
    return true;
}

bool CPowerReferencePinDlg::OnGridDblClk(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col)
{
    if (row != 0)
        return false;
    // Sorting one grid leaves the other two in their own order; the record index in each row
    // header keeps rows and pins together.
    SortGrid(grid, col);
    return true;
}

void CPowerReferencePinDlg::SelectPin(const PowerPin* pin)
{
    for (const eRefPinRole role : kRoles)
    {
        CGXPowerPinGrid& grid = GridOf(role);
        // Row 0 is the header, so 0 can stand for no match. All three grids are repainted, which
        // removes an earlier highlight wherever it was.
        const ROWCOL pinRow = pin && pin->role == role ? RowOf(grid, *pin) : 0;
        for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
        {
            for (ROWCOL col = 1; col <= grid.GetColCount(); ++col)
                grid.SetColours(row, col, row == pinRow ? kHighlight : kWhite, kBlack);
        }
        if (pinRow != 0)
            grid.ScrollCellInView(pinRow, COLUMN_PIN);
    }
}

void CPowerReferencePinDlg::SetPinRole(const PowerPin& pin, eRefPinRole role)
{
    // Both grids and rows are looked up before the role changes, because pin is the very record
    // that is modified below and its old role names the source grid. The rows may differ, as each
    // grid is sorted by itself.
    CGXPowerPinGrid& from = GridOf(pin.role);
    CGXPowerPinGrid& to = GridOf(role);
    const ROWCOL fromRow = RowOf(from, pin);
    const ROWCOL toRow = RowOf(to, pin);
    PinOf(to, toRow).role = role;
    // Hiding before showing keeps the row visible if the role is the one the pin already had.
    from.HideRows(fromRow, fromRow);
    to.HideRows(toRow, toRow, false);
    picture.ResetPicture();
}

// Several pins may have had different references, so they start with none.
void CPowerReferencePinDlg::LoadPowerPins(const ODB_DRCComp& component)
{
    const auto reference = pinsToEdit.GetCount() == 1 ? pinsToEdit[0]->powerRef : ODB_DRCPinPowerReference();
    powerPins.RemoveAll();
    for (const ODB_DRCPin& pin : PinsOf(component))
    {
        if (pin.GetNet().IsPowerSupply())
            powerPins.Add({pin, RoleIn(reference, pin)});
    }
}

void CPowerReferencePinDlg::FillGrid(CGXPowerPinGrid& grid) const
{
    // Every grid gets a row for every supply pin, which lets a role change work by visibility
    // alone and lets RowOf find the pin in any of them.
    grid.SetRowCount(static_cast<ROWCOL>(powerPins.GetCount()));
    for (int index = 0; index < powerPins.GetCount(); ++index)
        FillGridRow(grid, index + 1, index);
}

void CPowerReferencePinDlg::FillGridRow(CGXPowerPinGrid& grid, ROWCOL row, int index) const
{
    const PowerPin& power = powerPins[index];
    const ODB_DRCNet net = power.pin.GetNet();
    grid.SetControl(row, COLUMN_LEFT_ARROW, CGXPowerPinGrid::kLeftArrowControl);
    grid.SetStyle(row, COLUMN_PIN, LabelCell(power.pin.GetNamePtr()));
    grid.SetStyle(row, COLUMN_NET, LabelCell(net.GetNamePtr()));
    grid.SetStyle(row, COLUMN_VOLT, LabelCell(Format("%.2f v", net.GetPowerSupplyVoltage())));
    grid.SetControl(row, COLUMN_RIGHT_ARROW, CGXPowerPinGrid::kRightArrowControl);
    // PinOf reads this index back. It must be the position in powerPins, not the row number, which
    // is one higher here and changes with sorting.
    grid.SetRowHeaderValue(row, index);
    // Comparing grid addresses tells whether this is the list of the pin's role; in the other two
    // the row starts hidden.
    grid.HideRows(row, row, &grid != &GridOf(power.role));
}

void CPowerReferencePinDlg::SortGrid(CGXNotifyGrid& grid, ROWCOL col)
{
    const CWaitCursor wait;
    grid.SortRows(col);
}

void CPowerReferencePinDlg::Assign(const ODB_DRCPinPowerReference& reference) const
{
    // Old pins are excluded before new ones are included, so a pin that went from low to high does
    // not remain in both sets. Looping over a vector keeps the iteration apart from the set being
    // changed.
    for (const ODB_DRCPin& pin : LowPinsOf(reference).ToVector())
        reference.ExcludePowerLowReferencePin(pin);
    for (const ODB_DRCPin& pin : HighPinsOf(reference).ToVector())
        reference.ExcludePowerHighReferencePin(pin);

    for (const PowerPin& power : powerPins)
    {
        if (power.role == REFPIN_LOW)
            reference.IncludePowerLowReferencePin(power.pin);
        else if (power.role == REFPIN_HIGH)
            reference.IncludePowerHighReferencePin(power.pin);
    }
    // An unticked box leaves an existing confirmation as it is; it does not withdraw it.
    if (userConfirmed)
        reference.SetUserConfirmedValue(true);
}

// Usable only while the dialog's window exists, since the grids are its controls.
CGXPowerPinGrid& CPowerReferencePinDlg::GridOf(eRefPinRole role) const
{
    return *GetDlgItem<CGXPowerPinGrid>(role == REFPIN_LOW    ? IDC_LOW_PINS
                                        : role == REFPIN_HIGH ? IDC_HIGH_PINS
                                                              : IDC_AVAILABLE_PINS);
}

// Compares addresses, so pin has to be an element of powerPins and not a copy. The loop has no
// other end than the match, which the full set of rows in each grid provides.
ROWCOL CPowerReferencePinDlg::RowOf(const CGXNotifyGrid& grid, const PowerPin& pin)
{
    ROWCOL row = 1;
    while (&PinOf(grid, row) != &pin)
        ++row;
    return row;
}
