#pragma once

#include "keys/OtherDataLookup.h"

namespace corvane {

class ConfigStore;

// Other-data rows read from the store.
class StoreOtherDataLookup : public OtherDataLookup {
public:
    explicit StoreOtherDataLookup(ConfigStore& store) : m_store(store) {}
    std::optional<OtherDataRow> GetOtherData(int id) override;

private:
    ConfigStore& m_store;
};

} // namespace corvane
