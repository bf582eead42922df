#include "keys/StoreOtherDataLookup.h"

#include "store/ConfigStore.h"

namespace corvane {

std::optional<OtherDataRow> StoreOtherDataLookup::GetOtherData(int id)
{
    // The store leaves the outputs alone for a missing row; no row has type 0.
    OtherDataRow row;
    row.id = id;
    int32_t type = 0;
    m_store.GetOtherData(id, row.macro_desc, row.param, type);
    if (type == 0)
        return std::nullopt;
    row.type = type;
    return row;
}

} // namespace corvane
