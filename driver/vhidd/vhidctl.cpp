// vhidctl: the driver folder's console tool. " remove root\vhidev" removes the virtual device,
// " install "<inf>" root\vhidev" creates it (the daemon is started by its socket) and waits up
// to five seconds for its hidraw node. The program does not read the exit status.
#include "driver/vhidcore/VhidProtocol.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

constexpr const char* SocketPath = "/run/corvane/vhidflt.sock";

// Sends one request with the given code over a new connection and waits for one reply. Returns
// true only when the reply decodes and its status is 0; every failure prints a message, with -1 as
// the status when no reply arrived.
bool Call(uint32_t code)
{
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", SocketPath);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        std::fprintf(stderr, "vhidctl: the daemon does not listen at %s\n", SocketPath);
        return false;
    }
    const auto request = corvane::vhid::EncodeRequest({1, code, 0, {}});
    std::vector<uint8_t> answer(corvane::vhid::MaxFrame);
    bool ok = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    // This socket is blocking, so recv waits for the reply; SOCK_SEQPACKET returns that reply
    // whole in one recv.
    const ssize_t n = ok ? ::recv(fd, answer.data(), answer.size(), 0) : -1;
    corvane::vhid::Response response;
    ok = n > 0 && corvane::vhid::DecodeResponse({answer.data(), static_cast<std::size_t>(n)}, response)
            == corvane::vhid::DecodeError::None
        && response.status == 0;
    if (!ok)
        std::fprintf(stderr, "vhidctl: the daemon refused (%d)\n", n > 0 ? response.status : -1);
    ::close(fd);
    return ok;
}

// A hidraw node whose HID device is DEED:FEED.
bool NodePresent()
{
    DIR* dir = ::opendir("/sys/class/hidraw");
    if (!dir)
        return false;
    bool found = false;
    // Every entry is tried, . and .. included; an entry with no readable uevent just yields no
    // lines.
    while (const dirent* e = ::readdir(dir)) {
        std::ifstream uevent(std::string("/sys/class/hidraw/") + e->d_name + "/device/uevent");
        for (std::string line; std::getline(uevent, line);)
            found = found || line.find("HID_ID=0003:0000DEED:0000FEED") == 0;
    }
    ::closedir(dir);
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    // The device argument must match exactly, backslash included; for install, the INF path in
    // argv[2] is never read.
    if (verb == "remove" && argc == 3 && std::strcmp(argv[2], "root\\vhidev") == 0)
        return Call(corvane::vhid::Code::RemoveDevice) ? 0 : 1;
    if (verb == "install" && argc == 4 && std::strcmp(argv[3], "root\\vhidev") == 0) {
        if (!Call(corvane::vhid::Code::CreateDevice))
            return 1;
        // Polls up to 50 times, 100 ms apart, which is about five seconds, then checks once more
        // so that a node appearing during the last wait still counts.
        for (int i = 0; i < 50 && !NodePresent(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return NodePresent() ? 0 : 1;
    }
    std::fprintf(stderr, "usage: vhidctl remove root\\vhidev | vhidctl install \"INF\" root\\vhidev\n");
    return 2;
}
