// The music database's record count, as System data's check of its music numbers sees it.
#include "data/database.h"
#include "data/system_data.h"

int GetBgmRecordCount() { return g_Database.RowCount(DB_BGM); }
