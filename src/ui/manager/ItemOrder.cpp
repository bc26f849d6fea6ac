/*
 * Reduces each tree item to a key and compares the keys, so a sort does not query the database
 * again for each pair. The names are views of text that the key does not own, so the keys must not
 * outlive the nets and classes.
 */
#include "ui/manager/ItemOrder.h"

#include <algorithm>

namespace
{

bool HasErrors(const ODB_DRCNet& net)
{
    return net.GetErrorCount() > 0;
}

int CompareNames(const ItemSortKey& a, const ItemSortKey& b)
{
    if (a.name.empty())
        return -1;
    return b.name.empty() ? 1 : a.name.compare(b.name);
}

} // namespace

ItemSortKey::ItemSortKey(const RuleTreeItem& record, bool byErrors)
    : item(record.item), isClass(record.kind == RTI_RULE_CLASS || record.kind == RTI_CLASS),
      isPlainNet(record.kind == RTI_RULE_NET || record.kind == RTI_NET)
{
    if (isClass)
    {
        name = record.netClass.GetNamePtr();
        // A class counts as having errors as soon as one of its nets does.
        hasErrors = byErrors && std::ranges::any_of(NetsOf(record.netClass), HasErrors);
    }
    else if (isPlainNet || record.kind == RTI_RULE_CLASS_NET || record.kind == RTI_CLASS_NET)
    {
        name = record.net.GetNamePtr();
        hasErrors = byErrors && HasErrors(record.net);
    }
}

int CompareItemsAlphabetically(const ItemSortKey& a, const ItemSortKey& b)
{
    if (a.isClass != b.isClass)
        return a.isClass ? -1 : 1;
    return CompareNames(a, b);
}

int CompareItemsByErrors(const ItemSortKey& a, const ItemSortKey& b)
{
    if (a.hasErrors != b.hasErrors)
        return a.hasErrors ? -1 : 1;
    // Classes go before plain nets only when both or neither have errors. A net listed under a
    // class is not a plain one, so it is placed by name.
    if (a.isClass && b.isPlainNet)
        return -1;
    if (b.isClass && a.isPlainNet)
        return 1;
    return CompareNames(a, b);
}
