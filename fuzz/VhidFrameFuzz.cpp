#include "driver/vhidcore/DeviceReports.h"
#include "driver/vhidcore/FilterSession.h"
#include "driver/vhidcore/VhidProtocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Everything the root daemon parses from its client and the kernel. The input is split into
// messages by a leading length byte pair; a message whose first byte is 0xFF is a key event
// instead, so frames and keys interleave.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    corvane::vhid::FilterSession session;
    std::span<const uint8_t> rest(data, size);
    while (rest.size() >= 2) {
        const std::size_t length = std::min<std::size_t>(rest.size() - 2, static_cast<std::size_t>(rest[0] | rest[1] << 8));
        const auto message = rest.subspan(2, length);
        rest = rest.subspan(2 + length);
        if (message.size() == 4 && message[0] == 0xFF) {
            (void)session.OnKey(static_cast<uint16_t>(message[1] | message[2] << 8), message[3] % 3);
            continue;
        }
        (void)corvane::vhid::DecodeSend(message);
        const auto outcome = session.OnFrame(message);
        for (const auto& reply : outcome.replies) {
            corvane::vhid::Response r;
            if (corvane::vhid::DecodeResponse(reply, r) != corvane::vhid::DecodeError::None)
                __builtin_trap(); // the session must only ever send well-formed answers
        }
        if (outcome.drop_client)
            session.Reset();
    }
    return 0;
}
