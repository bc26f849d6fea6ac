/*
 * Lets the user move classes and nets between those a rule has and those it could have. The
 * records live in `rows`, and the two grids are views of it: handlers change `rows` and then
 * refill or restyle the grids. A selection is first turned into marks on the records, and a move
 * works from these. Cancelling takes the changes back through `undo`.
 */
#include "ui/nets/PopulateDlg.h"

#include "window/dialogs/MessageBox.h"

namespace
{

DialogTemplate Layout()
{
    using enum CDRCPopulateDlg::eControl;
    return {"Specify Rule Nets",
            {358, 194},
            {{IDOK, CONTROL_DEFAULT_BUTTON, "OK", {227, 176, 50, 14}},
             {IDCANCEL, CONTROL_BUTTON, "Cancel", {287, 176, 50, 14}},
             // "Avaliable" as the dialog has always read.
             {IDC_STATIC, CONTROL_CENTRED_LABEL, "Avaliable Nets", {33, 4, 64, 11}},
             {IDC_STATIC, CONTROL_CENTRED_LABEL, "Selected Nets", {234, 4, 64, 10}},
             {IDC_TO_SELECTED, CONTROL_DEFAULT_BUTTON, "===>", {164, 45, 32, 14}},
             {IDC_TO_AVAILABLE, CONTROL_DEFAULT_BUTTON, "<===", {165, 66, 31, 14}},
             {IDC_NET_SORT, CONTROL_COMBO_BOX, "", {28, 175, 96, 53}},
             {IDC_STATIC, CONTROL_LABEL, "Sort", {5, 178, 20, 12}},
             {IDC_ASSOCIATED_NETS, CONTROL_CHECK_BOX, "Select Associated Nets", {132, 177, 88, 10}},
             GridControl<CGXClassNetGrid>(IDC_AVAILABLE_NETS, {6, 18, 150, 149}),
             GridControl<CGXClassNetGrid>(IDC_SELECTED_NETS, {203, 18, 150, 149})}};
}

} // namespace

CDRCPopulateDlg::CDRCPopulateDlg(const ODB_DRCRule& rule, CWnd* parent)
    : CDialog(Layout(), parent), rule(rule), rows(rule)
{
    DDX_Control(IDC_NET_SORT, sortCombo);
    DDX_Check(IDC_ASSOCIATED_NETS, selectAssociatedNets);
    sortCombo.OnSelChange([this] { OnSortChanged(); });
    OnClicked(IDC_ASSOCIATED_NETS, [this] { OnSelectAssociatedNets(); });
    OnClicked(IDC_TO_SELECTED, [this] { OnMoveToSelected(); });
    OnClicked(IDC_TO_AVAILABLE, [this] { OnMoveToAvailable(); });
}

void CDRCPopulateDlg::OnInitDialog()
{
    // The entries must stand in the order of the sort modes, since a mode is used directly as the
    // index of the selection.
    for (const char* mode : {"Alphabetically", "Electrical Nets", "Net Classes"})
        sortCombo.AddString(mode);
    sortCombo.SetCurSel(NETSORT_ALPHABETICAL);

    for (const bool selectedList : {false, true})
    {
        // The grids need their columns and controls before FillLists writes rows into them.
        GetList(selectedList).SetupGrid(*this);
        GetList(selectedList).SetSelectionHandler([this, selectedList] { OnGridSelChanged(selectedList); });
    }
    FillLists();
    SetWindowText(Format("Classes and Nets for rule \"%s\"", rule.GetNamePtr()));
}

void CDRCPopulateDlg::OnCancel()
{
    undo.Undo();
    CDialog::OnCancel();
}

void CDRCPopulateDlg::OnSortChanged()
{
    // Brings the state of the controls into the members; the call with false further down writes
    // the members back.
    UpdateData(true);
    const bool byElectricalNets = GetSortMode() == NETSORT_ELECTRICAL;
    if (byElectricalNets)
    {
        CheckElectricalNets();
        // Set after the check, which clears it when the user declines to join the nets. Sorting by
        // electrical nets keeps the box ticked either way, and disabled so that it cannot be
        // changed.
        selectAssociatedNets = true;
    }
    GetDlgItem(IDC_ASSOCIATED_NETS)->EnableWindow(!byElectricalNets);
    UpdateData(false);
    FillLists();
}

void CDRCPopulateDlg::OnSelectAssociatedNets()
{
    UpdateData(true);
    if (selectAssociatedNets)
        CheckElectricalNets();
    // Runs whether the box was ticked or cleared, as the greying of electrical members depends on
    // it and the check may have moved nets.
    FillLists();
}

void CDRCPopulateDlg::OnGridSelChanged(bool selectedList)
{
    CGXClassNetGrid& grid = GetList(selectedList);
    // The selection goes to `rows` together with the choice about associated nets. StyleRows then
    // paints from the marks on the records and not from the grid's selection.
    rows.Select(selectedList, grid.GetSelectedRecords(), selectAssociatedNets);
    StyleRows(grid);
}

bool CDRCPopulateDlg::OnGridButtonClicked(CGXNotifyGrid& grid, ROWCOL row, ROWCOL col)
{
    const int index = grid.GetRowHeaderValue(row);
    if (col != CGXClassNetGrid::COLUMN_BUTTON || rows[index].GetKind() != RNROW_CLASS)
        return false;

    rows.ToggleCollapsed(index);
    CGXClassNetGrid& list = GetList(IsSelectedList(grid));
    // The nets of a class stand below it, so the rows above need no update. Going on to the last
    // row does no harm to other classes, because each row follows its own record.
    for (ROWCOL each = row; each <= list.GetRowCount(); ++each)
        list.ShowCollapsed(each, rows[list.GetRowHeaderValue(each)]);
    return true;
}

bool CDRCPopulateDlg::OnGridDblClk(CGXNotifyGrid& grid, ROWCOL, ROWCOL)
{
    // Moves whatever is marked in that list, not just the row that was clicked.
    MoveRows(IsSelectedList(grid));
    return true;
}

void CDRCPopulateDlg::MoveRows(bool fromSelectedList)
{
    // The lists are refilled, and the selection lost, only if something moved.
    if (rows.MoveRows(fromSelectedList))
        FillLists();
}

void CDRCPopulateDlg::CheckElectricalNets()
{
    // The links have to be made before a split can be looked for. The selected list is searched
    // first and the available one only if that gives nothing, so the question names one electrical
    // net even if several are split.
    rows.LinkElectricalNets();
    std::optional<std::string> split = rows.FindElectricalNetSplit(true);
    if (!split)
        split = rows.FindElectricalNetSplit(false);
    if (!split)
        return;

    const std::string question = Format("Nets of electrical net %s (or other nets) belong to different lists\n"
                                        "         Move all CAD-nets to same lists?",
                                        split->c_str());
    if (MessageBox(this, question, "Electrical net mismatch", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
    {
        rows.JoinElectricalNets();
        return;
    }
    // Declining leaves the nets where they are, so associated nets can no longer be selected as
    // one; the control is updated to show it.
    selectAssociatedNets = false;
    UpdateData(false);
}

// The lists come back with nothing selected, and a row that does not look selected must not move.
void CDRCPopulateDlg::FillLists()
{
    rows.ClearSelection();
    // Sorting comes before filling, because FillList takes the records in the order `rows` returns
    // them.
    rows.Sort(GetSortMode());
    FillList(false);
    FillList(true);
}

void CDRCPopulateDlg::FillList(bool selectedList)
{
    const RuleNetRows::List list = rows.GetList(selectedList);
    const bool byElectricalNets = GetSortMode() == NETSORT_ELECTRICAL;
    CGXClassNetGrid& grid = GetList(selectedList);
    grid.ClearSelection();
    grid.SetRowCount(static_cast<ROWCOL>(list.size()));
    // Data rows start at 1, hence the increment before use. A list of the indices 7 and 3 fills
    // rows 1 and 2, with 7 and 3 in their headers.
    ROWCOL row = 0;
    for (const int index : list)
        grid.FillGridRow(++row, index, rows[index], byElectricalNets);
    StyleRows(grid);
}

void CDRCPopulateDlg::StyleRows(CGXClassNetGrid& grid) const
{
    // Goes over each row, marked or not, so that rows that have lost their mark also lose its
    // colours.
    for (ROWCOL row = 1; row <= grid.GetRowCount(); ++row)
    {
        const RuleNetRow& record = rows[grid.GetRowHeaderValue(row)];
        // A net under its class is greyed at all times, a member of an electrical net only while
        // associated nets are selected together.
        const bool greyed = record.GetKind() == RNROW_CLASS_NET || (record.isElectricalMember && selectAssociatedNets);
        grid.StyleRow(row, record.isMarked, greyed);
    }
}

CGXClassNetGrid& CDRCPopulateDlg::GetList(bool selectedList) const
{
    return *GetDlgItem<CGXClassNetGrid>(selectedList ? IDC_SELECTED_NETS : IDC_AVAILABLE_NETS);
}
