/*
 * Keeps the default database of the process and gives a database its undo. A checkpoint saves the
 * rules, findings, pin references and attributes, and Undo puts them back together.
 */
#include "host/Database.h"

#include "boarddb/store/Store.h"

#include <algorithm>

using namespace boarddb;

namespace
{

DBS_Database* defaultDatabase = nullptr;

template <class T>
void DeleteRowsWithoutRule(Table<T>& table)
{
    // Rows with serial 0 stay even when they have no rule.
    for (T* row : table)
        if (row->serial != 0 && !row->rule)
            table.Delete(*row);
}

} // namespace

DBS_Database::DBS_Database() : store(std::make_unique<Store>()) {}

DBS_Database::~DBS_Database()
{
    // Otherwise DefaultStore would go on returning the store of a destroyed database.
    if (defaultDatabase == this)
        defaultDatabase = nullptr;
}

bool DBS_Database::IsDBUndoEnabled() const
{
    return store->undoEnabled;
}

void DBS_Database::EnableDBUndo(bool enabled)
{
    store->undoEnabled = enabled;
    if (!enabled)
        store->checkpoints.clear();
}

long DBS_Database::RecordCheckpoint(const SYS_String& name)
{
    // The 0 tells the caller that nothing was saved.
    if (!store->undoEnabled)
        return 0;
    store->checkpoints.push_back({++store->lastCheckpointId, name, store->ruleOrder, store->lastRuleId,
                                  store->rules.Save(), store->findings.Save(), store->pinReferences.Save(),
                                  store->attributes.Save()});
    return store->lastCheckpointId;
}

void DBS_Database::Undo(long checkpoint)
{
    const auto saved = std::ranges::find(store->checkpoints, checkpoint, &Checkpoint::id);
    // An unknown id, such as one dropped by EnableDBUndo(false), changes nothing.
    if (saved == store->checkpoints.end())
        return;
    store->ruleOrder = saved->ruleOrder;
    store->lastRuleId = saved->lastRuleId;
    store->attributes.Restore(saved->attributes);
    store->pinReferences.Restore(saved->pinReferences);
    store->findings.Restore(saved->findings);
    store->rules.Restore(saved->rules);
    // The checkpoint itself stays and can be undone to again, while later ones go.
    // lastCheckpointId is not set back, so their ids are not given out anew.
    store->checkpoints.erase(saved + 1, store->checkpoints.end());
}

void DBS_Database::CollectGarbage()
{
    DeleteRowsWithoutRule(store->attributes);
    DeleteRowsWithoutRule(store->findings);
}

int ODB_DRCDatabase::GenerateDRCDatabaseID()
{
    static int last = 0;
    return ++last;
}

DBS_Database* SDB::GetDefaultDB()
{
    return defaultDatabase;
}

void SDB::SetDefaultDB(DBS_Database* database)
{
    defaultDatabase = database;
}

Store* boarddb::DefaultStore()
{
    return defaultDatabase ? &defaultDatabase->GetStore() : nullptr;
}
