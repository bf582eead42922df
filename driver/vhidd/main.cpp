// corvane-vhidd: the driver pair's root daemon. It creates the virtual input device vhidev and
// filters the configured keyboards for the one program connected to its socket.
#include "driver/vhidcore/KeyboardList.h"
#include "driver/vhidd/Daemon.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <systemd/sd-daemon.h>
#include <systemd/sd-login.h>
#include <unistd.h>

namespace {

constexpr const char* DefaultConfig = "/etc/corvane/vhidflt.inf";
constexpr const char* DefaultSocket = "/run/corvane/vhidflt.sock";
constexpr std::size_t MaxConfigSize = 64 * 1024;

// Returns a listening socket, or -1. When systemd passes in exactly one socket, that socket is
// used as is; otherwise a new one is bound at path, after its directory is made and any stale file
// is removed.
int Listen(const std::string& path)
{
    // Started by the socket unit: the socket is already there.
    if (sd_listen_fds(1) == 1)
        return SD_LISTEN_FDS_START;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    if (path.size() >= sizeof addr.sun_path)
        return -1;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const std::string dir = path.substr(0, path.rfind('/'));
    ::mkdir(dir.c_str(), 0755);
    ::unlink(path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // The calls short-circuit, so the first step that fails returns -1. The socket file is set to
    // 0666, which lets any local user connect.
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0
        || ::chmod(path.c_str(), 0666) != 0 || ::listen(fd, 4) != 0)
        return -1;
    return fd;
}

} // namespace

int main(int argc, char** argv)
{
    std::string config = DefaultConfig;
    std::string socketPath = DefaultSocket;
    // Only --config and --socket are accepted, each followed by a value; anything else, or a flag
    // at the end with no value, prints usage and exits with 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--config" || arg == "--socket") && i + 1 < argc)
            (arg == "--config" ? config : socketPath) = argv[++i];
        else {
            std::fprintf(stderr, "usage: corvane-vhidd [--config FILE] [--socket PATH]\n");
            return 2;
        }
    }
    std::ifstream in(config, std::ios::binary);
    // At most MaxConfigSize bytes are read, so a larger file is cut there. A missing file gives
    // empty text, and the check below reports it.
    std::string text(MaxConfigSize, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const auto keyboards = corvane::vhid::KeyboardList::Parse(text);
    if (keyboards.Ids().empty())
        std::fprintf(stderr, "vhidd: %s names no keyboard; no key will be filtered\n", config.c_str());

    const int listenFd = Listen(socketPath);
    if (listenFd < 0) {
        std::fprintf(stderr, "vhidd: cannot listen on %s: %s\n", socketPath.c_str(), std::strerror(errno));
        return 1;
    }
    // The seat check asks logind whether the uid has an active session on a seat; only a positive
    // result counts, so an error counts as not seated.
    corvane::vhid::Daemon daemon(keyboards, listenFd, [](uid_t uid) { return sd_uid_is_on_seat(uid, 1, nullptr) > 0; });
    sd_notify(0, "READY=1");
    return daemon.Run() ? 0 : 1;
}
