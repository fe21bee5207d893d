/*
 * Installs two callbacks in RefLimits that answer from g_Database: row counts per list, and a
 * sword type's frame times.
 */
#include "data/database_limits.h"

#include "data/database.h"
#include "data/ref_limits.h"

void ConnectDatabaseLimits() {
  RefLimits().fnDatabaseRows = [](DBLIST nList) { return g_Database.RowCount(nList); };
  RefLimits().fnSwordFrameTimes = [](int nRow, std::vector<int32_t>& vecTimes) {
    // A row outside the list gives false and leaves the vector untouched; otherwise the times are
    // appended, not replacing what it held.
    if (nRow < 0 || nRow >= g_Database.RowCount(DB_SWORDTYPE)) return false;
    for (const auto& f : g_Database.SwordFrames(nRow)) vecTimes.push_back(f.m_nTime);
    return true;
  };
}
