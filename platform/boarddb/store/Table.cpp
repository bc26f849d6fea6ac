/*
 * Counts serials up from 1, leaving 0 to mark deleted rows.
 */
#include "boarddb/store/Table.h"

std::uint64_t boarddb::NewSerial()
{
    static std::uint64_t last = 0;
    return ++last;
}
