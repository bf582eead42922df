#pragma once

#include "keys/LayoutKeyNames.h"

namespace corvane {

// Key names of a US keyboard layout from the key table, for when no desktop layout can be asked
// (the command-line tool without a display).
class UsKeyNames : public LayoutKeyNames {
public:
    UsKeyNames() : LayoutKeyNames(nullptr) {}
};

} // namespace corvane
