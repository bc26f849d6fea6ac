#pragma once

#include "host/RulesData.h"
#include "power/system/scc/SCC_Array_Inline.h"

#include <type_traits>
#include <utility>

// A list of adapters held by value, or of pointers to objects that live elsewhere.
template <class Item, class Element = const Item*>
class CDRCDataList final : public iDRCDataList<Item>
{
public:
    explicit CDRCDataList(SCC_Array<Element> elements = {}) : elements(std::move(elements)) {}

    void Release() override { delete this; }
    int GetCount() const override { return static_cast<int>(elements.GetCount()); }

    const Item* GetAt(int index) const override
    {
        if constexpr (std::is_pointer_v<Element>)
            return elements[index];
        else
            return &elements[index];
    }

    void CopyFrom(const iDRCDataList<Item>& other) requires std::is_pointer_v<Element>
    {
        SCC_Array<Element> copies;
        for (int index = 0; index < other.GetCount(); ++index)
            copies.Add(other.GetAt(index));
        elements = std::move(copies);
    }

private:
    SCC_Array<Element> elements;
};

// One element for each of the sources.
template <class Item, class Sources, class Adapt>
DRCList<Item> MakeDataList(const Sources& sources, Adapt adapt)
{
    using Element = decltype(adapt(*sources.begin()));
    SCC_Array<Element> elements;
    for (const auto& source : sources)
        elements.Add(adapt(source));
    return DRCList<Item>(new CDRCDataList<Item, Element>(std::move(elements)));
}

template <class Item, class Sources, class Adapt>
DRCList<Item> MakeDataListOrNull(const Sources& sources, Adapt adapt)
{
    return sources.begin() == sources.end() ? nullptr : MakeDataList<Item>(sources, adapt);
}
