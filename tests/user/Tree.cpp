/*
 * Finds tree items by their labels and clicks them as a user would. A path is walked down from the
 * top level one label at a time, and the selected path is built the other way, from the item up to
 * the root. Clicks first bring the item into view and then go to the viewport.
 */
#include "user/Tree.h"

#include "user/User.h"
#include "window/NativeWindow.h"
#include "window/controls/TreeView.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace user
{

namespace
{

// Item rectangles are in the viewport's coordinates, so clicks must go there and not to the view
// around it.
QWidget& ViewportOf(const CTreeCtrl& tree)
{
    return *WidgetOf<TreeView>(tree)->viewport();
}

QPoint Reveal(const CTreeCtrl& tree, HTREEITEM item)
{
    constexpr int kInset = 8;
    auto& view = *WidgetOf<TreeView>(tree);
    Wait();
    // Scrolling to an item in a Qt tree also opens its closed parents. The place is read
    // afterwards, since both steps move the items.
    view.scrollToItem(item);
    Wait();
    // Clipped to the visible part, so a long label that sticks out still gives a point inside.
    // With a left edge at 40 the click falls at x 48.
    const QRect place = view.visualItemRect(item) & view.viewport()->rect();
    return {place.left() + kInset, place.center().y()};
}

} // namespace

HTREEITEM FindItem(const CTreeCtrl& tree, const TreePath& path)
{
    // Null stands for the root, whose children are the top level. Among equal labels the first one
    // wins.
    HTREEITEM item = nullptr;
    for (const std::string& label : path)
    {
        const std::vector<HTREEITEM> children = tree.GetChildItems(item);
        const auto child = std::ranges::find(children, label, [&](HTREEITEM each) { return tree.GetItem(each).text; });
        if (child == children.end())
            return nullptr;
        item = *child;
    }
    return item;
}

std::vector<std::string> LabelsUnder(const CTreeCtrl& tree, const TreePath& path)
{
    HTREEITEM parent = FindItem(tree, path);
    // A null parent is right for the empty path alone. For a wrong path the failure is recorded
    // and the top-level labels are returned.
    EXPECT_TRUE(parent || path.empty()) << "No item " << testing::PrintToString(path);
    std::vector<std::string> labels;
    for (HTREEITEM child : tree.GetChildItems(parent))
        labels.push_back(tree.GetItem(child).text);
    return labels;
}

TreePath SelectedPath(const CTreeCtrl& tree)
{
    TreePath path;
    for (HTREEITEM item = tree.GetSelectedItem(); item; item = tree.GetParentItem(item))
        path.insert(path.begin(), tree.GetItem(item).text);
    return path;
}

void ClickItem(const CTreeCtrl& tree, const TreePath& path)
{
    HTREEITEM item = FindItem(tree, path);
    ASSERT_NE(item, nullptr) << "No item " << testing::PrintToString(path);
    Click(ViewportOf(tree), Reveal(tree, item));
}

void DoubleClickItem(const CTreeCtrl& tree, const TreePath& path)
{
    HTREEITEM item = FindItem(tree, path);
    ASSERT_NE(item, nullptr) << "No item " << testing::PrintToString(path);
    DoubleClick(ViewportOf(tree), Reveal(tree, item));
}

} // namespace user
