#pragma once

#include "window/controls/TreeCtrl.h"

#include <QTreeWidget>

#include <map>

// The widgets behind CTreeCtrl.

class TreeNode : public QTreeWidgetItem
{
public:
    explicit TreeNode(TreeItem item);

    QVariant data(int column, int role) const override;
    bool operator<(const QTreeWidgetItem& other) const override;

    void SetText(const std::string& text);

    TreeItem item;
    // Its place among its siblings after the next sort.
    int rank = 0;
};

class TreeView : public QTreeWidget
{
public:
    TreeView(const CTreeCtrl::Handlers& handlers, QWidget* parent);

    using QTreeWidget::scheduleDelayedItemsLayout;

    void SetImageLists(const CImageList& newImages, const CImageList& newStateImages);
    // The state image and the image side by side.
    QIcon PictureOf(const TreeItem& item) const;

    QTreeWidgetItem* ParentFor(TreeNode* parent) const { return parent ? parent : invisibleRootItem(); }

    TreeNode* GetSelected() const { return selected; }
    void Select(TreeNode* node);
    // Must come before the nodes below `root` are deleted: the toolkit would select a neighbour in their place.
    void LeaveSubtree(const TreeNode* root, bool withRoot);
    // The toolkit's work for each row that goes grows with the number of expanded items, so they are collapsed
    // while the nodes go, and expanded again after.
    void DeleteNodes(const std::vector<TreeNode*>& nodes);

private:
    class LabelEditor;

    void resizeEvent(QResizeEvent* event) override;
    void selectionChanged(const QItemSelection& now, const QItemSelection& before) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

    TreeNode* NodeAt(const QModelIndex& index) const { return static_cast<TreeNode*>(itemFromIndex(index)); }

    const CTreeCtrl::Handlers& handlers;
    // The toolkit's own selection is only the highlight.
    TreeNode* selected = nullptr;
    CImageList images;
    CImageList stateImages;
    mutable std::map<std::pair<int, int>, QIcon> pictures;
};
