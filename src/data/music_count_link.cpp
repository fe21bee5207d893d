// The music database's record count as System data's check of its music numbers sees it. The
// database container answers this once it is linked in; until then no number is refused.
#include <cstdint>

#include "data/system_data.h"

int GetBgmRecordCount() { return INT32_MAX; }
