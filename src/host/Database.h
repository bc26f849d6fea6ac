#pragma once

#include "host/BoardHandles.h"

#include <functional>
#include <memory>

struct Board;
class iDRCHost;
class iDRCProgressSink;

namespace boarddb
{
struct Store;
}

// Owns the records. Undo covers the rules with their nets, classes, attributes and findings, and the pin power
// references; the board and its trace model are outside it.
class DBS_Database
{
public:
    DBS_Database();
    virtual ~DBS_Database();

    DBS_Database(const DBS_Database&) = delete;
    DBS_Database& operator=(const DBS_Database&) = delete;

    // Off in a new database. Switching it off forgets every checkpoint.
    bool IsDBUndoEnabled() const;
    void EnableDBUndo(bool enabled);

    // Never 0, except while undo is off: nothing is recorded then.
    long RecordCheckpoint(const SYS_String& name);

    // Handles to what existed at the checkpoint are valid afterwards, and those to what was made since are not.
    // Later checkpoints are forgotten. One that is not known changes nothing.
    void Undo(long checkpoint);

    // Deletes the attributes and findings that were made but never given to a rule.
    void CollectGarbage();

    // For the database itself.
    boarddb::Store& GetStore() const { return *store; }

private:
    std::unique_ptr<boarddb::Store> store;
};

// The module derives its database from this one.
class ODB_DRCDatabase : public DBS_Database
{
public:
    // A new one at each call.
    static int GenerateDRCDatabaseID();

    explicit ODB_DRCDatabase(int id) : id(id) {}

    int GetID() const { return id; }

    virtual DBS_Database* GetDatabase() = 0;
    virtual long GetLayerCount() const = 0;

private:
    int id;
};

namespace SDB
{

// The database in which handles create, count and walk records; null while there is none. A database stops being
// the default one when it is destroyed.
DBS_Database* GetDefaultDB();
void SetDefaultDB(DBS_Database* database);

} // namespace SDB

// Makes a database and fills it with the host's board.
class CDatabaseLoader
{
public:
    struct DBLoadParameters
    {
        // Makes the blots of the supply nets at once, rather than when they are asked for.
        bool createBlots = false;
        bool reportProgress = true;
    };

    // The sink may be null.
    CDatabaseLoader(const iDRCHost& host, iDRCProgressSink* progress, DBLoadParameters parameters);
    CDatabaseLoader(const Board& board, iDRCProgressSink* progress, DBLoadParameters parameters);

    // The factory takes the new database's ID and returns a unique_ptr to an ODB_DRCDatabase of any kind.
    template <class Factory>
    auto CreateDatabase_i(Factory factory)
    {
        auto created = factory(ODB_DRCDatabase::GenerateDRCDatabaseID());
        database = created.get();
        return created;
    }

    // Fills the database that CreateDatabase_i made.
    void LoadData_i();

private:
    const Board& board;
    iDRCProgressSink* progress;
    DBLoadParameters parameters;
    ODB_DRCDatabase* database = nullptr;
};

class CDatabaseUtil
{
public:
    using BlotFilter = std::function<bool(const ODB_DRCBlot&)>;

    // The oldest blot on the layer that the filter accepts and that holds the point; invalid when there is none.
    static ODB_DRCBlot GetObjectByPoint(SYS_Point point, const ODB_DRCLayer& layer, const BlotFilter& accept);
};
