#pragma once

#include "keys/KeyPresser.h"

namespace corvane {

class VHidev;

// Types keys through the virtual input device, so the Ctrl+V of a text key reaches whatever
// window has the focus, as a key typed on the keyboard would.
class VirtualKeyPresser : public KeyPresser {
public:
    explicit VirtualKeyPresser(VHidev& device);
    void PressKey(uint8_t usage) override;
    void ReleaseKey(uint8_t usage) override;

private:
    VHidev& m_device;
};

} // namespace corvane
