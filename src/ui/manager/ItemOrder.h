#pragma once

#include "ui/manager/RuleTreeItem.h"

#include <string_view>

// What the two sort orders ask of an item, worked out once for a sort.
struct ItemSortKey
{
    // Whether a net has errors takes a look at every rule, so only the order by errors asks.
    ItemSortKey(const RuleTreeItem& record, bool byErrors);

    HTREEITEM item;
    // Empty for all but nets and classes.
    std::string_view name;
    bool isClass = false;
    // A net that is not listed as a member of a class.
    bool isPlainNet = false;
    // Only when sorting by errors.
    bool hasErrors = false;
};

// Negative when `a` goes first. Neither is a strict order: of two items without a name, each goes first.
int CompareItemsAlphabetically(const ItemSortKey& a, const ItemSortKey& b);
int CompareItemsByErrors(const ItemSortKey& a, const ItemSortKey& b);
