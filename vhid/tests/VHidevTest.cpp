/*
 * Tests VHidev on a fake HID bus whose listing the test writes and whose handles record every
 * buffer written. It checks which listed entry VHidev chooses and when it lists the bus again. It
 * checks the 64-byte buffer each input kind writes, and which kinds and codes write nothing. It
 * checks how SendBuffer places data with and without a report id.
 */
#include "driver/vhidcore/DeviceReports.h"
#include "vhid/VHidev.h"

#include <gtest/gtest.h>

#include <string>

using namespace corvane;

namespace {

// A bus whose listing the test writes and whose handles keep every buffer written.
class FakeBus : public HidTransport {
public:
    // One recorded write, together with the path of the handle that made it.
    struct Written {
        std::string path;
        std::vector<uint8_t> bytes;
    };
    std::vector<HidDeviceInfo> listing;
    std::vector<Written> writes;
    // Counts listings, so a test can tell a kept handle from a fresh search.
    int enumerations = 0;
    // While set, every handle's Write returns -1.
    bool failWrites = false;

    // The defaults describe the entry the tests expect to be chosen, and each parameter lets one
    // entry differ in one way.
    static HidDeviceInfo Vhidev(std::string path, uint16_t page = 0xFF00, const wchar_t* name = L"vhidev",
                                uint16_t vid = 0xDEED)
    {
        HidDeviceInfo i;
        i.path = std::move(path);
        i.vendor_id = vid;
        i.product_id = 0xFEED;
        i.usage_page = page;
        i.usage = 1;
        i.product_string = name;
        return i;
    }

    bool Init() override { return true; }
    std::vector<HidDeviceInfo> Enumerate(uint16_t, uint16_t) override
    {
        ++enumerations;
        return listing;
    }
    std::unique_ptr<HidDevice> OpenPath(const std::string& path) override
    {
        struct Handle : HidDevice {
            FakeBus& bus;
            std::string path;
            Handle(FakeBus& b, std::string p) : bus(b), path(std::move(p)) {}
            int Write(std::span<const uint8_t> r) override
            {
                if (bus.failWrites)
                    return -1;
                bus.writes.push_back({path, {r.begin(), r.end()}});
                return static_cast<int>(r.size());
            }
            // Feature reports always fail on this bus.
            int SendFeatureReport(std::span<const uint8_t>) override { return -1; }
            int GetFeatureReport(std::span<uint8_t>) override { return -1; }
        };
        return std::make_unique<Handle>(*this, path);
    }
};

std::vector<uint8_t> Buffer(std::initializer_list<uint8_t> head)
{
    std::vector<uint8_t> b(head);
    // Pads the given head with zeros to 64 bytes.
    b.resize(64);
    return b;
}

} // namespace

TEST(VHidev, FindsOnlyTheVendorCollectionOfTheNamedDevice)
{
    FakeBus bus;
    // Each decoy differs from "ours" in one way: vendor id, usage page or product string.
    bus.listing = {FakeBus::Vhidev("other-vendor", 0xFF00, L"vhidev", 0xDEEE), FakeBus::Vhidev("keyboard-col", 0x0001),
                   FakeBus::Vhidev("foreign", 0xFF00, L"somedev"), FakeBus::Vhidev("ours")};
    VHidev dev(bus);
    ASSERT_TRUE(dev.FindVirtualDevice());
    dev.ReleaseAll();
    // ReleaseAll writes four buffers, and every write goes to "ours".
    ASSERT_EQ(bus.writes.size(), 4u);
    EXPECT_EQ(bus.writes[0].path, "ours");

    // The open handle is kept while it works; a failed write makes the next search list again.
    EXPECT_TRUE(dev.FindVirtualDevice());
    EXPECT_EQ(bus.enumerations, 1);
    bus.failWrites = true;
    dev.SetInput(VHidev::KindKeyboard, 4, true);
    bus.failWrites = false;
    bus.listing.clear();
    EXPECT_FALSE(dev.FindVirtualDevice());
    EXPECT_EQ(bus.enumerations, 2);
}

TEST(VHidev, ChannelsWriteTheirBuffers)
{
    FakeBus bus;
    bus.listing = {FakeBus::Vhidev("ours")};
    VHidev dev(bus);
    ASSERT_TRUE(dev.FindVirtualDevice());
    // The keyboard buffer starts with 0x05 and channel 1, and its bitmap starts at byte 3, where
    // usage u sets bit u%8 of byte 3+u/8. A (4) gives 0x10 and A with B gives 0x30. Usage 228 sets
    // 0x10 in byte 31.
    std::vector<uint8_t> RightCtrlWithB = Buffer({0x05, 0x01, 0x00, 0x20});
    RightCtrlWithB[2 + 1 + 228 / 8] = 0x10;
    const struct {
        const char* what;
        int kind, code;
        bool pressed;
        std::vector<uint8_t> sent; // empty: nothing is written
    } steps[] = {
        {"A down", 7, 4, true, Buffer({0x05, 0x01, 0x00, 0x10})},
        {"B down", 7, 5, true, Buffer({0x05, 0x01, 0x00, 0x30})},
        {"A up", 7, 4, false, Buffer({0x05, 0x01, 0x00, 0x20})},
        {"right ctrl", 7, 228, true, RightCtrlWithB},
        {"mouse bit 1", 5, 1, true, Buffer({0x05, 0x02, 0x02})},
        {"mouse bit 8 refused", 5, 8, true, {}},
        {"volume down", 12, 0xEA, true, Buffer({0x05, 0x03, 0xEA, 0x00})},
        {"volume down up", 12, 0xEA, false, Buffer({0x05, 0x03, 0x00, 0x00})},
        {"e-mail, two bytes", 12, 0x18A, true, Buffer({0x05, 0x03, 0x8A, 0x01})},
        {"usage 256 refused", 7, 256, true, {}},
        {"unknown kind", 6, 1, true, {}},
    };
    for (const auto& s : steps) {
        bus.writes.clear();
        dev.SetInput(s.kind, s.code, s.pressed);
        std::vector<std::vector<uint8_t>> expected;
        if (!s.sent.empty())
            expected.push_back(s.sent);
        std::vector<std::vector<uint8_t>> seen;
        for (const auto& w : bus.writes)
            seen.push_back(w.bytes);
        EXPECT_EQ(seen, expected) << s.what;
    }
    bus.writes.clear();
    // ReleaseAll writes the cleared buffers of channels 1 to 4 in that order.
    dev.ReleaseAll();
    ASSERT_EQ(bus.writes.size(), 4u);
    EXPECT_EQ(bus.writes[0].bytes, Buffer({0x05, 0x01}));
    EXPECT_EQ(bus.writes[1].bytes, Buffer({0x05, 0x02}));
    EXPECT_EQ(bus.writes[2].bytes, Buffer({0x05, 0x03}));
    EXPECT_EQ(bus.writes[3].bytes, Buffer({0x05, 0x04}));
}

TEST(VHidev, SendBufferLayout)
{
    const std::vector<uint8_t> many(70, 0xAB);
    // With report id 9, byte 1 holds the id and bytes 2..63 take the first 62 data bytes. With id
    // 0 the data fills bytes 1..63. The 70 input bytes are cut to fit either way.
    auto withId = VHidev::SendBuffer(many.data(), many.size(), 9);
    EXPECT_EQ(withId[1], 9);
    EXPECT_EQ(withId[63], 0xAB) << "62 data bytes after the id";
    auto noId = VHidev::SendBuffer(many.data(), many.size(), 0);
    EXPECT_EQ(noId[1], 0xAB) << "63 data bytes from byte 1";
    EXPECT_EQ(noId.size(), 64u);
    EXPECT_EQ(noId[0], 0x05);
}
