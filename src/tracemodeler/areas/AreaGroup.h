#pragma once

#include "tracemodeler/context/Context.h"

#include <span>
#include <vector>

// The outlines and holes of one layer, while they are registered with the context.
class cTMAreaGroup
{
public:
    cTMAreaGroup(cTMContext& context, std::span<const ODB_DRCMetalArea> areas);

    // From the outside in: outlines, their holes, the islands in those, and so on. So a hole is subtracted after
    // the metal around it and before any inside it. An area whose parent is not in the group counts as outermost.
    void Register() const;

private:
    void FindParents();

    cTMContext& context;
    // Outlines first.
    std::vector<ODB_DRCMetalArea> handles;
    // Indexes into `handles`.
    std::vector<int> parents;
    int outlineCount = 0;
};
