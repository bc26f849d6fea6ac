#pragma once

#include "window/controls/TreeCtrl.h"

#include <string>
#include <vector>

namespace user
{

// The labels on the way from the top level to an item.
using TreePath = std::vector<std::string>;

// Null when there is no such item, and for the empty path.
HTREEITEM FindItem(const CTreeCtrl& tree, const TreePath& path);
std::vector<std::string> LabelsUnder(const CTreeCtrl& tree, const TreePath& path);
// Empty while nothing is selected.
TreePath SelectedPath(const CTreeCtrl& tree);

// Both first open the way to the item and scroll to it.
void ClickItem(const CTreeCtrl& tree, const TreePath& path);
void DoubleClickItem(const CTreeCtrl& tree, const TreePath& path);

} // namespace user
