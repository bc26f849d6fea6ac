/*
 * Fills a tree with more rows than its view can show, deletes a batch of items in one call, and
 * checks that scroll position, selection and expansion are unchanged. The state is recorded after
 * pending events are handled, and compared after they are handled again.
 */
#include "window/controls/TreeCtrl.h"

#include "user/User.h"
#include "window/Application.h"
#include "window/NativeWindow.h"
#include "window/controls/TreeView.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace
{

constexpr int kTree = 10;
constexpr int kParentCount = 40;

struct CTreeDlg : CDialog
{
    CTreeDlg() : CDialog({"Tree", {120, 100}, {{kTree, CONTROL_TREE, "", {5, 5, 110, 90}}}})
    {
        DDX_Control(kTree, tree);
    }

    CTreeCtrl tree;
};

TEST(TreeCtrl, DeletingManyItemsLeavesTheRestAsTheUserLeftThem)
{
    const CApplication application(APP_INTERACTIVE);
    CTreeDlg dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow();
    CTreeCtrl& tree = dialog.tree;

    std::vector<HTREEITEM> parents;
    std::vector<HTREEITEM> going;
    for (int index = 0; index < kParentCount; ++index)
    {
        HTREEITEM parent = parents.emplace_back(tree.InsertItem(nullptr, {.text = "parent"}, TVI_LAST));
        going.push_back(tree.InsertItem(parent, {.text = "goes"}, TVI_LAST));
        HTREEITEM stays = tree.InsertItem(parent, {.text = "stays"}, TVI_LAST);
        tree.InsertItem(stays, {.text = "below"}, TVI_LAST);
        // Even and odd parents differ here, so a blanket expand or collapse during deletion would
        // be noticed.
        stays->setExpanded(index % 2 == 0);
        tree.Expand(parent);
    }
    parents[1]->setExpanded(false);
    tree.SelectItem(parents[kParentCount / 2]);
    user::Wait();
    const int scrolled = WidgetOf<TreeView>(tree)->verticalScrollBar()->value();
    // At zero, a view that jumped back to the top would still pass the comparison below.
    ASSERT_GT(scrolled, 0);

    // Keeps the children of parents 20 to 39, which all lie below the selected parent 20, so no
    // row above it disappears.
    going.erase(going.begin(), going.begin() + kParentCount / 2);
    tree.DeleteItems(going);
    user::Wait();

    EXPECT_EQ(WidgetOf<TreeView>(tree)->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(tree.GetSelectedItem(), parents[kParentCount / 2]);
    for (int index = 0; index < kParentCount; ++index)
    {
        const std::vector<HTREEITEM> children = tree.GetChildItems(parents[index]);
        // Parent 5 still has both children, while parent 25 has only the one that stays, which is
        // last in either case.
        ASSERT_EQ(children.size(), index < kParentCount / 2 ? 2U : 1U);
        EXPECT_EQ(parents[index]->isExpanded(), index != 1) << index;
        EXPECT_EQ(children.back()->isExpanded(), index % 2 == 0) << index;
    }
}

} // namespace
