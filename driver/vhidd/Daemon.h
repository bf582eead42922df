#pragma once

#include "driver/vhidcore/FilterSession.h"
#include "driver/vhidcore/KeyboardList.h"
#include "driver/vhidd/GrabbedKeyboard.h"
#include "driver/vhidd/UhidDevice.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <sys/types.h>

struct udev;
struct udev_monitor;

namespace corvane::vhid {

// corvane-vhidd: the virtual device, the filter over the configured keyboards, and the socket
// of its one client, in one poll loop.
class Daemon {
public:
    // Whether a user has an active session on a local seat (logind); replaceable for tests.
    using SeatCheck = std::function<bool(uid_t)>;

    Daemon(KeyboardList keyboards, int listen_fd, SeatCheck seated);
    ~Daemon();

    // Until a stop signal; false when the virtual device could not be created at start.
    bool Run();

private:
    void Accept();
    void OnClientReadable();
    void DropClient();
    void Apply(FilterSession::Action action);
    void GrabAll();
    void GrabNode(const std::string& node);
    void UngrabAll();
    void OnUdev();
    void Send(const std::vector<FilterSession::Frame>& frames);
    bool KeyVerdict(uint16_t usage, int value);

    KeyboardList m_keyboards;
    int m_listenFd;
    SeatCheck m_seated;
    UhidDevice m_uhid;
    FilterSession m_session;
    int m_clientFd = -1;
    bool m_grabbing = false;
    std::map<std::string, std::unique_ptr<GrabbedKeyboard>> m_grabbed;
    std::set<std::string> m_waiting; // keyboards with a key down, grabbed once all are up
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
};

} // namespace corvane::vhid
