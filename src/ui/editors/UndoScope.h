#pragma once

#include "host/Database.h"

// Keeps the undo of the default database on for as long as it lives, and holds a checkpoint to return to.
class UndoScope
{
public:
    explicit UndoScope(const char* checkpointName)
        : database(*SDB::GetDefaultDB()), undoWasEnabled(database.IsDBUndoEnabled())
    {
        if (!undoWasEnabled)
            database.EnableDBUndo(true);
        RecordCheckpoint(checkpointName);
    }

    ~UndoScope()
    {
        if (database.IsDBUndoEnabled() != undoWasEnabled)
            database.EnableDBUndo(undoWasEnabled);
    }

    UndoScope(const UndoScope&) = delete;
    UndoScope& operator=(const UndoScope&) = delete;

    // It replaces the checkpoint held so far.
    void RecordCheckpoint(const char* name) { checkpoint = database.RecordCheckpoint(name); }
    void Undo() { database.Undo(checkpoint); }

private:
    DBS_Database& database;
    bool undoWasEnabled;
    long checkpoint = 0;
};
