#pragma once

#include "keys/KeyNameProvider.h"

namespace corvane {

// Key names of a US keyboard layout from the key table, for when no desktop layout can be asked
// (the command-line tool without a display).
class UsKeyNames : public KeyNameProvider {
public:
    int ScanCode(int virtual_key) const override;
    tarn::CString ScanCodeName(int32_t key_param) const override;
};

} // namespace corvane
