/*
 * Checks the virtual device's report descriptor against the channel sizes, and checks that
 * DecodeSend turns output buffers into input reports. ReportBits parses the descriptor separately
 * from the code under test, so the two are compared rather than one trusted.
 */
#include "driver/vhidcore/DeviceReports.h"

#include <gtest/gtest.h>

#include <map>

using namespace corvane::vhid;

namespace {

std::vector<uint8_t> SendBuffer(std::vector<uint8_t> head)
{
    // Pads with zeros to SendSize, so each case lists only its meaningful leading bytes.
    head.resize(SendSize);
    return head;
}

// Bits per report id of one main-item kind (0x80 input, 0x90 output), by walking the
// descriptor's short items with their global report size, count and id.
std::map<int, int> ReportBits(std::span<const uint8_t> d, uint8_t kind)
{
    std::map<int, int> bits;
    int size = 0, count = 0, id = 0;
    for (std::size_t i = 0; i < d.size();) {
        const uint8_t prefix = d[i];
        // The low two prefix bits give the data size: 0, 1 or 2 bytes, and 3 means 4.
        const std::size_t n = (prefix & 3) == 3 ? 4 : (prefix & 3);
        uint32_t value = 0;
        for (std::size_t k = 0; k < n; ++k)
            value |= static_cast<uint32_t>(d[i + 1 + k]) << (8 * k);
        // Masking off the size bits leaves type and tag; 0x74, 0x94 and 0x84 are the HID global
        // items Report Size, Report Count and Report ID.
        switch (prefix & 0xFC) {
        case 0x74: size = static_cast<int>(value); break;
        case 0x94: count = static_cast<int>(value); break;
        case 0x84: id = static_cast<int>(value); break;
        default:
            // Each main item of the requested kind adds size times count to the current report id;
            // size 8 with count 2 adds 16 bits.
            if ((prefix & 0xFC) == kind)
                bits[id] += size * count;
        }
        i += 1 + n;
    }
    return bits;
}

} // namespace

TEST(DeviceReports, DescriptorReportsMatchTheChannels)
{
    const auto inputs = ReportBits(ReportDescriptor(), 0x80);
    // Each input report's bits equal its channel's data size times 8; at throws if a report id is
    // missing.
    for (uint8_t id = 1; id <= 4; ++id)
        EXPECT_EQ(inputs.at(id), static_cast<int>(ChannelDataSize(id)) * 8) << int(id);
    const auto outputs = ReportBits(ReportDescriptor(), 0x90);
    ASSERT_EQ(outputs.size(), 1u);
    // Exactly one output report, sized SendSize minus its report-id byte.
    EXPECT_EQ(outputs.at(SendReportId), static_cast<int>(SendSize - 1) * 8);
}

TEST(DeviceReports, SendBuffersBecomeInputReports)
{
    auto report = [](std::vector<uint8_t> head, std::size_t size) {
        head.resize(size);
        return head;
    };
    const struct {
        std::vector<uint8_t> send;
        std::vector<uint8_t> input;
    } cases[] = {
        {SendBuffer({0x05, 0x01, 0x00, 0x10}), report({0x01, 0x00, 0x10}, 34)}, // A held
        {SendBuffer({0x05, 0x01}), report({0x01}, 34)},
        {SendBuffer({0x05, 0x02, 0x02}), report({0x02, 0x02}, 5)},              // right button
        {SendBuffer({0x05, 0x03, 0xEA, 0x00}), {0x03, 0xEA, 0x00}},
        {SendBuffer({0x05, 0x04, 0x00, 0x00}), {0x04, 0x00, 0x00}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeSend(c.send), c.input);

    // Refused inputs: a 63-byte buffer, a first byte other than 0x05, and report ids 0 and 5.
    EXPECT_EQ(DecodeSend(std::vector<uint8_t>(63, 0x05)), std::nullopt);
    EXPECT_EQ(DecodeSend(SendBuffer({0x04, 0x01})), std::nullopt);
    EXPECT_EQ(DecodeSend(SendBuffer({0x05, 0x00})), std::nullopt);
    EXPECT_EQ(DecodeSend(SendBuffer({0x05, 0x05})), std::nullopt);
}
