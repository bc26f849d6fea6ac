/*
 * Works out which outlines and holes of a layer belong inside which, and registers them with the
 * context parent first. Construction sorts the areas into outlines and holes and links them to
 * their parents; Register then walks the links level by level.
 */
#include "tracemodeler/areas/AreaGroup.h"

#include <algorithm>
#include <iterator>

cTMAreaGroup::cTMAreaGroup(cTMContext& context, std::span<const ODB_DRCMetalArea> areas)
    : context(context), handles(areas.begin(), areas.end()), parents(areas.size(), kNoIndex)
{
    const auto isOutline = [&](const ODB_DRCMetalArea& area) {
        return context.provider->GetAreaType(area) == METAL_OUTLINE;
    };
    // From outline A, hole b, outline C this makes A, C, b with outlineCount 2. It has to come
    // before FindParents, whose indexes refer to this order.
    outlineCount = static_cast<int>(std::stable_partition(handles.begin(), handles.end(), isOutline) - handles.begin());
    FindParents();
}

void cTMAreaGroup::FindParents()
{
    for (int outline = 0; outline < outlineCount; ++outline)
    {
        for (int hole = outlineCount; hole < std::ssize(handles); ++hole)
        {
            const eAreaPriority priority = context.provider->GetAreaPriority(handles[outline], handles[hole]);
            if (priority == PRIORITY_CHILD)
                parents[outline] = hole;
            else if (priority == PRIORITY_PARENT)
                parents[hole] = outline;
        }
    }
}

void cTMAreaGroup::Register() const
{
    std::vector<int> order;
    std::vector<std::vector<int>> children(handles.size());
    for (int area = 0; area < std::ssize(handles); ++area)
        (parents[area] == kNoIndex ? order : children[parents[area]]).push_back(area);

    std::vector<int> registeredAs(handles.size());
    for (std::size_t next = 0; next < order.size(); ++next)
    {
        const int area = order[next];
        // Parents are queued before their children, so registeredAs already holds the parent's
        // index in the context.
        const int parent = parents[area] == kNoIndex ? kNoIndex : registeredAs[parents[area]];
        registeredAs[area] = context.NewArea({handles[area], context.provider->GetAreaLayer(handles[area]), parent});
        // The queue grows while it is walked, hence the loop by index: with b inside A and C
        // inside b, it goes from A to A, b and then A, b, C.
        order.insert(order.end(), children[area].begin(), children[area].end());
    }
}
