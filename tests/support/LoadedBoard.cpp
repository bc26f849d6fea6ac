/*
 * Loads a board into a plain database that makes itself the default, and finds objects in the
 * default database by name or position. LoadedBoard has the loader create the database before
 * filling it, and keeps the board beside it. The look-ups walk a range and return the first handle
 * that passes a test.
 */
#include "support/LoadedBoard.h"

#include <stdexcept>

namespace
{

class PlainDatabase : public ODB_DRCDatabase
{
public:
    explicit PlainDatabase(int id) : ODB_DRCDatabase(id) { SDB::SetDefaultDB(this); }

    DBS_Database* GetDatabase() override { return this; }
    long GetLayerCount() const override { return ODB_DRCLayer::GetObjectCount(); }
};

template <class Range, class Test>
auto First(const Range& range, const std::string& what, Test test)
{
    for (const auto& handle : range)
        if (test(handle))
            return handle;
    throw std::invalid_argument("The database has no " + what);
}

template <class Range>
auto Named(const Range& range, const std::string& name)
{
    return First(range, name, [&](const auto& handle) { return name == handle.GetNamePtr(); });
}

} // namespace

LoadedBoard::LoadedBoard(Board board) : board(std::move(board))
{
    // The loader gets the member, as the parameter of the same name has been moved from.
    CDatabaseLoader loader(this->board, nullptr, {});
    database = loader.CreateDatabase_i([](int id) { return std::make_unique<PlainDatabase>(id); });
    loader.LoadData_i();
}

ODB_DRCLayer LayerNamed(const std::string& name)
{
    return Named(All<ODB_DRCLayer>(), name);
}

ODB_DRCNet NetNamed(const std::string& name)
{
    return Named(All<ODB_DRCNet>(), name);
}

ODB_DRCNetClass NetClassNamed(const std::string& name)
{
    return Named(All<ODB_DRCNetClass>(), name);
}

ODB_DRCComp CompNamed(const std::string& name)
{
    return Named(All<ODB_DRCComp>(), name);
}

ODB_DRCPin PinNamed(const std::string& name)
{
    const std::size_t dot = name.find('.');
    return Named(PinsOf(CompNamed(name.substr(0, dot))), name.substr(dot + 1));
}

// The test counts down: with index 1, the first path meets 1 and fails, and the second meets 0 and
// is returned.
ODB_DRCPath PathOfNet(const std::string& net, int index)
{
    return First(PathsOf(NetNamed(net)), "such path of " + net, [&](const ODB_DRCPath&) { return index-- == 0; });
}

ODB_DRCVia ViaOfNet(const std::string& net, int index)
{
    return First(ViasOf(NetNamed(net)), "such via of " + net, [&](const ODB_DRCVia&) { return index-- == 0; });
}

ODB_DRCArea AreaOfNet(const std::string& net, int index)
{
    // The net is compared first, so that areas of other nets do not use up the count.
    return First(All<ODB_DRCArea>(), "such area of " + net,
                 [&](const ODB_DRCArea& area) { return net == area.GetNet().GetNamePtr() && index-- == 0; });
}
