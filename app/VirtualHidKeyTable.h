#pragma once

#include "app/VirtualHidTable.h"
#include "keys/SoftwareKeyTable.h"
#include "vhid/VirtualHidControl.h"

#include <functional>

namespace corvane {

// The key page's and the factory reset's way to reload the virtual device's key table.
class VirtualHidKeyTable : public SoftwareKeyTable, public VirtualHidTable {
public:
    // The main window's current profile and Fn layer, for a reload that names neither.
    using CurrentLayer = std::function<std::pair<int32_t, int32_t>()>;

    VirtualHidKeyTable(VirtualHidControl& control, CurrentLayer current);

    void ApplySoftwareKeyTable(int32_t profile, int32_t fn_layer) override;
    void RefreshKeyTable() override;

private:
    VirtualHidControl& m_control;
    CurrentLayer m_current;
};

} // namespace corvane
