/*
 * Shifts the anchored edges of a dialog's controls by the change in its client size. The mover
 * hooks itself into the dialog on construction, turns each new size into a difference from the
 * last one, hands that to its groups and then remembers the size.
 */
#include "shared/CtrlAutoMover.h"

#include "drc/support/FatalError.h"

#include <algorithm>

bool CtrlAutoMoverGroup::AddControls(const CDialog& dialog, const std::vector<int>& ids)
{
    // All ids are checked before the first is stored, so a failure leaves the group as it was.
    if (!std::ranges::all_of(ids, [&](int id) { return dialog.GetDlgItem(id) != nullptr; }))
        return false;
    controls.insert(controls.end(), ids.begin(), ids.end());
    return true;
}

void CtrlAutoMoverGroup::MoveByOffset(const CDialog& dialog, int dx, int dy) const
{
    for (const int id : controls)
    {
        CWnd* control = dialog.GetDlgItem(id);
        if (!control)
            continue;
        // With dx = 20, a control with only its right edge anchored right grows by 20; with both
        // edges so anchored it moves by 20.
        CRect place = control->GetWindowRect();
        place.left += anchors.left == ANCHOR_RIGHT ? dx : 0;
        place.top += anchors.top == ANCHOR_BOTTOM ? dy : 0;
        place.right += anchors.right == ANCHOR_RIGHT ? dx : 0;
        place.bottom += anchors.bottom == ANCHOR_BOTTOM ? dy : 0;
        control->MoveWindow(place);
    }
}

CtrlAutoMover::CtrlAutoMover(CDialog* dialog) : dialog(dialog)
{
    DRC_REQUIRE(dialog && dialog->IsWindow());
    size = dialog->GetClientRect().Size();
    dialog->SetSizeHandler([this](CSize newSize) { OnSize(newSize); });
}

CtrlAutoMover::~CtrlAutoMover()
{
    // The handler points to this object and must not outlast it, so the dialog has to outlive the
    // mover.
    dialog->SetSizeHandler({});
    dialog->SetMinTrackSize(std::nullopt);
}

int CtrlAutoMover::AddGroup(const Anchors& anchors, const std::vector<int>& ids)
{
    CtrlAutoMoverGroup group(anchors);
    if (!group.AddControls(*dialog, ids))
        return 0;
    groups.push_back(std::move(group));
    return static_cast<int>(groups.size());
}

void CtrlAutoMover::SetMinTrackSize(CSize minimum)
{
    dialog->SetMinTrackSize(minimum);
}

void CtrlAutoMover::OnSize(CSize newSize)
{
    for (const CtrlAutoMoverGroup& group : groups)
        group.MoveByOffset(*dialog, newSize.cx - size.cx, newSize.cy - size.cy);
    size = newSize;
}
