/*
 * Each press and each release becomes one keyboard input change on the virtual device; a press
 * never released stays down there.
 */
#include "app/VirtualKeyPresser.h"

#include "vhid/VHidev.h"

namespace corvane {

VirtualKeyPresser::VirtualKeyPresser(VHidev& device) : m_device(device) {}

void VirtualKeyPresser::PressKey(uint8_t usage)
{
    m_device.SetInput(VHidev::KindKeyboard, usage, true);
}

void VirtualKeyPresser::ReleaseKey(uint8_t usage)
{
    m_device.SetInput(VHidev::KindKeyboard, usage, false);
}

} // namespace corvane
