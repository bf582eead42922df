#include "app/VirtualKeyPresser.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/EmulatedVHidev.h"
#include "emulator/VirtualClock.h"
#include "vhid/VHidev.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A text key pastes with Ctrl+V: both keys must be held together on the virtual device and
// nothing may stay held afterwards.
TEST(VirtualKeyPresserTest, KeysAreHeldTogetherOnTheVirtualDeviceAndAllComeUp)
{
    VirtualClock clock;
    EmulatedHidBus bus(clock);
    EmulatedVHidev device;
    bus.Attach(device);
    VHidev vhidev(bus);
    ASSERT_TRUE(vhidev.FindVirtualDevice());

    VirtualKeyPresser keys(vhidev);
    keys.PressKey(0xE0); // left Ctrl
    keys.PressKey(0x19); // V
    EXPECT_EQ(device.HeldKeys(), (std::vector<int>{0x19, 0xE0}));
    keys.ReleaseKey(0x19);
    keys.ReleaseKey(0xE0);
    EXPECT_TRUE(device.HeldKeys().empty());
    bus.Detach(device);
}

} // namespace
} // namespace corvane
