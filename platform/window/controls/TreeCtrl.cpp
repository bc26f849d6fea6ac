/*
 * Offers a tree of items on top of TreeView, where a handle is a pointer to a TreeNode. InsertItem
 * makes the nodes and the view's tree owns them, so a handle is valid until its item or an
 * ancestor is deleted. Changes go to the node or the view, and the view calls the handlers kept
 * here when the user acts. Calls that take an existing item expect a live one and don't check for
 * null.
 */
#include "window/controls/TreeCtrl.h"

#include "window/NativeWindow.h"
#include "window/controls/TreeView.h"

namespace
{

TreeView* ViewOf(const CTreeCtrl& tree)
{
    return WidgetOf<TreeView>(tree);
}

HTREEITEM SiblingOf(const CTreeCtrl& tree, HTREEITEM item, int offset)
{
    const QTreeWidgetItem* parent = ViewOf(tree)->ParentFor(tree.GetParentItem(item));
    // Qt's child returns null for an index out of range, so the first item has no previous sibling
    // (0 - 1 = -1) and the last no next one.
    return static_cast<HTREEITEM>(parent->child(parent->indexOfChild(item) + offset));
}

} // namespace

// The view refers to the handlers, so it goes before them.
CTreeCtrl::~CTreeCtrl()
{
    CWnd::DestroyWindow();
}

void CTreeCtrl::SetImageLists(const CImageList& images, const CImageList& stateImages)
{
    if (IsWindow())
        ViewOf(*this)->SetImageLists(images, stateImages);
}

HTREEITEM CTreeCtrl::InsertItem(HTREEITEM parent, const TreeItem& item, eTreeInsertPlace place)
{
    if (!IsWindow())
        return nullptr;
    QTreeWidgetItem* owner = ViewOf(*this)->ParentFor(parent);
    auto* node = new TreeNode(item);
    owner->insertChild(place == TVI_FIRST ? 0 : owner->childCount(), node);
    return node;
}

void CTreeCtrl::DeleteItem(HTREEITEM item)
{
    // The selection has to leave while the nodes still exist, since LeaveSubtree walks up their
    // parents.
    ViewOf(*this)->LeaveSubtree(item, true);
    delete item;
}

void CTreeCtrl::DeleteItems(const std::vector<HTREEITEM>& items)
{
    if (IsWindow())
        ViewOf(*this)->DeleteNodes(items);
}

void CTreeCtrl::DeleteChildren(HTREEITEM parent)
{
    if (!IsWindow())
        return;
    // The parent itself stays, so it may remain selected. With a null parent the whole tree counts
    // as below it.
    ViewOf(*this)->LeaveSubtree(parent, false);
    if (parent)
        qDeleteAll(parent->takeChildren());
    else
        ViewOf(*this)->clear();
}

const TreeItem& CTreeCtrl::GetItem(HTREEITEM item) const
{
    return item->item;
}

void CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text)
{
    item->SetText(text);
}

void CTreeCtrl::SetItemImages(HTREEITEM item, int image, int stateImage)
{
    if (item->item.image == image && item->item.stateImage == stateImage)
        return;
    item->item.image = image;
    item->item.stateImage = stateImage;
    // One layout for any number of changes, where a notice for each would look for the item among those shown.
    ViewOf(*this)->scheduleDelayedItemsLayout();
}

std::vector<HTREEITEM> CTreeCtrl::GetChildItems(HTREEITEM parent) const
{
    if (!IsWindow())
        return {};
    const QTreeWidgetItem* owner = ViewOf(*this)->ParentFor(parent);
    std::vector<HTREEITEM> children;
    for (int index = 0; index < owner->childCount(); ++index)
        children.push_back(static_cast<HTREEITEM>(owner->child(index)));
    return children;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const
{
    return static_cast<HTREEITEM>(item->parent());
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const
{
    return SiblingOf(*this, item, -1);
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const
{
    return SiblingOf(*this, item, 1);
}

void CTreeCtrl::ReorderChildren(HTREEITEM parent, const std::vector<HTREEITEM>& order)
{
    if (order == GetChildItems(parent))
        return;
    int rank = 0;
    // The ranks are the sort key of TreeNode's comparison. For the order C, A, B they become 0, 1
    // and 2, and the ascending sort then yields just that order. A child left out would keep a
    // stale rank.
    for (HTREEITEM child : order)
        child->rank = rank++;
    ViewOf(*this)->ParentFor(parent)->sortChildren(0, Qt::AscendingOrder);
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    return IsWindow() ? ViewOf(*this)->GetSelected() : nullptr;
}

void CTreeCtrl::SelectItem(HTREEITEM item)
{
    if (IsWindow())
        ViewOf(*this)->Select(item);
}

void CTreeCtrl::ClearHighlight()
{
    // The view gets an empty selection from this and keeps its own selected node, so
    // GetSelectedItem still returns it.
    if (IsWindow())
        ViewOf(*this)->clearSelection();
}

void CTreeCtrl::Expand(HTREEITEM item)
{
    item->setExpanded(true);
}

void CTreeCtrl::CreateControl(CWnd& dialog, const ControlTemplate&)
{
    // The view keeps a reference to the handlers, not a copy, so SetHandlers also works after the
    // window is made.
    AttachWidget(*this, new TreeView(handlers, WidgetOf(dialog)));
}
