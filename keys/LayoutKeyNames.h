#pragma once

#include "keys/KeyNameProvider.h"

#include <cstdint>
#include <functional>

namespace corvane {

// Key names under the desktop's current keyboard layout: the key table's fixed names, else the
// character the layout puts on the key, else what a US layout prints there.
class LayoutKeyNames : public KeyNameProvider {
public:
    // The layout's upper-case character on the key at an X keycode; 0 for none.
    using CharacterAt = std::function<wchar_t(uint16_t x_keycode)>;

    // Without a character source every key is named as on a US layout.
    explicit LayoutKeyNames(CharacterAt character);

    int ScanCode(int virtual_key) const override;
    tarn::CString ScanCodeName(int32_t key_param) const override;

private:
    CharacterAt m_character;
};

} // namespace corvane
