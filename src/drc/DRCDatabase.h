#pragma once

#include "host/Database.h"
#include "host/Host.h"
#include "host/RouteHandles.h"

#include <memory>
#include <optional>

// The module's copy of the board, with the rules and their findings. A new one becomes the default database.
class CDRCDatabase final : public ODB_DRCDatabase
{
public:
    explicit CDRCDatabase(int id);

    DBS_Database* GetDatabase() override { return this; }
    long GetLayerCount() const override { return ODB_DRCLayer::GetObjectCount(); }

    // Replaces the rules by those that the host has stored. A record that cannot be read is dropped.
    void LoadRules(iDRCHost& host);
    void DeleteAllRules();

    // The point of the item's area nearest to one end of its trace, along a line `offset` metres to the trace's left.
    // Nothing when that line misses the area.
    static std::optional<SYS_Point> GetReferenceAreaPoint(const ODB_DRCTraceRefItem& item, double offset, eEnd end);
};

// The factory for the database loader.
std::unique_ptr<CDRCDatabase> CreateDRCDatabase(int id);

// Invalid when the net has no copper there.
ODB_DRCBlot FindBlotAtPoint(SYS_Point point, const ODB_DRCLayer& layer, const ODB_DRCNet& net);
