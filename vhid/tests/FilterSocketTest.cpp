/*
 * Tests FilterSocket's client against three peers: a scripted server on a socket pair, the
 * emulated filter, and a listening socket that refuses the client. It checks which answers count
 * as delivered. It checks that Cancel ends a pending WaitEvent and stays in force until
 * ResetCancel. It checks that a closed peer or a refusal leaves the client closed.
 */
#include "driver/vhidcore/KeyFilter.h"
#include "driver/vhidcore/VhidProtocol.h"
#include "emulator/EmulatedFilter.h"
#include "testsupport/TempFolder.h"
#include "vhid/FilterSocket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

std::vector<uint8_t> TableWith(uint16_t code)
{
    // An encoded key table holding the single given code.
    return vhid::KeyFilter::Encode(std::vector<uint16_t>{code});
}

// Answers each request it reads with the given status and flags.
void ScriptedServer(int fd, int32_t status, uint32_t flags, int requests)
{
    // Handles at most `requests` frames and stops at a closed peer or an undecodable frame. Each
    // answer echoes the request's seq so the client can match it.
    std::vector<uint8_t> buf(vhid::MaxFrame);
    for (int i = 0; i < requests; ++i) {
        const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
        vhid::Request req;
        if (n <= 0 || vhid::DecodeRequest({buf.data(), static_cast<std::size_t>(n)}, req) != vhid::DecodeError::None)
            return;
        const auto frame = vhid::EncodeResponse({req.seq, status, flags, {}});
        (void)::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    }
}

} // namespace

TEST(FilterSocket, OnlyAPendedSuccessCountsAsDelivered)
{
    const struct {
        int32_t status;
        uint32_t flags;
        int result;
    } cases[] = {{0, 0, 1}, {0, vhid::FlagCompletedAtOnce, 0}, {-EINVAL, 0, 0}};
    for (const auto& c : cases) {
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
        std::thread server(ScriptedServer, fds[0], c.status, c.flags, 1);
        auto client = FilterSocket::Adopt(fds[1]);
        EXPECT_EQ(client->Control(vhid::Code::ApplyTable, {}, nullptr), c.result) << c.status << " " << c.flags;
        server.join();
        ::close(fds[0]);
    }
}

TEST(FilterSocket, CancelEndsThePendingWaitAndTheNextCallReadsItsOwnAnswer)
{
    EmulatedFilter filter;
    auto client = FilterSocket::Adopt(filter.TakeClientFd());
    ASSERT_EQ(client->Control(vhid::Code::LoadTable, TableWith(4), nullptr), 1);
    ASSERT_EQ(client->Control(vhid::Code::ApplyTable, {}, nullptr), 1);

    std::vector<uint8_t> event;
    auto waiting = std::async(std::launch::async, [&] { return client->Control(vhid::Code::WaitEvent, {}, &event); });
    // Waiting for the filter to go idle lets the WaitEvent request reach it before Cancel is sent.
    ASSERT_TRUE(filter.WaitUntilIdle(2s));
    client->Cancel();
    ASSERT_EQ(waiting.wait_for(2s), std::future_status::ready);
    EXPECT_EQ(waiting.get(), 0);

    // The cancel holds until reset, so a wait begun after a stop does not hang.
    EXPECT_EQ(client->Control(vhid::Code::WaitEvent, {}, &event), 0);
    client->ResetCancel();
    EXPECT_EQ(client->Control(vhid::Code::FlushEvents, {}, nullptr), 1);
    filter.Inject(4, 1);
    // After the reset, the answer read is the one for this wait, carrying usage 4 and value 1, not
    // a stale one left by the cancelled call.
    ASSERT_EQ(client->Control(vhid::Code::WaitEvent, {}, &event), 1);
    EXPECT_EQ(event, (std::vector<uint8_t>{4, 0, 7, 1}));
}

TEST(FilterSocket, ClosedPeerOrRefusalGivesNothing)
{
    int fds[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET, 0, fds), 0);
    auto client = FilterSocket::Adopt(fds[1]);
    ::close(fds[0]);
    // A closed peer makes Control give 0 and leaves the client not open.
    EXPECT_EQ(client->Control(vhid::Code::ApplyTable, {}, nullptr), 0);
    EXPECT_FALSE(client->IsOpen());

    FilterSocket nobody("/nonexistent/corvane.sock");
    EXPECT_FALSE(nobody.Open());

    // A daemon that turns the client away answers seq 0 with an error and hangs up.
    const test::TempFolder dir("vhid");
    // A real listening socket in a temporary folder. The daemon thread accepts one client, answers
    // seq 0 with -EBUSY and closes, so Open gives false.
    const std::string path = (dir / "s.sock").string();
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    std::thread daemon([&] {
        const int c = ::accept(listener, nullptr, nullptr);
        const auto refusal = vhid::EncodeResponse({0, -EBUSY, 0, {}});
        (void)::send(c, refusal.data(), refusal.size(), MSG_NOSIGNAL);
        ::close(c);
    });
    FilterSocket refused(path);
    EXPECT_FALSE(refused.Open());
    EXPECT_FALSE(refused.IsOpen());
    daemon.join();
    ::close(listener);
}
