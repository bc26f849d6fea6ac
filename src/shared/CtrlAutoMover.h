#pragma once

#include "window/dialogs/Dialog.h"

#include <vector>

// The edge of the dialog that an edge of a control keeps its distance from.
enum eAnchor
{
    ANCHOR_LEFT,
    ANCHOR_TOP,
    ANCHOR_RIGHT,
    ANCHOR_BOTTOM
};

// For each edge of a control.
struct Anchors
{
    eAnchor left = ANCHOR_LEFT;
    eAnchor top = ANCHOR_TOP;
    eAnchor right = ANCHOR_LEFT;
    eAnchor bottom = ANCHOR_TOP;
};

// Controls that follow the dialog's size in the same way.
class CtrlAutoMoverGroup
{
public:
    explicit CtrlAutoMoverGroup(const Anchors& anchors) : anchors(anchors) {}

    // All of them, or none when one is missing.
    bool AddControls(const CDialog& dialog, const std::vector<int>& ids);
    void MoveByOffset(const CDialog& dialog, int dx, int dy) const;

private:
    Anchors anchors;
    std::vector<int> controls;
};

// Moves and stretches the controls of a dialog as its size changes, for as long as it lives.
class CtrlAutoMover
{
public:
    // The dialog must have its window.
    explicit CtrlAutoMover(CDialog* dialog);
    ~CtrlAutoMover();

    CtrlAutoMover(const CtrlAutoMover&) = delete;
    CtrlAutoMover& operator=(const CtrlAutoMover&) = delete;

    // The group's number, from 1; 0 when a control is missing, which drops the whole group.
    int AddGroup(const Anchors& anchors, const std::vector<int>& ids);
    // The outer size.
    void SetMinTrackSize(CSize minimum);

private:
    void OnSize(CSize newSize);

    CDialog* dialog;
    // Of the client area, as last seen.
    CSize size;
    std::vector<CtrlAutoMoverGroup> groups;
};
