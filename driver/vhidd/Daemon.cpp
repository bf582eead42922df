/*
 * Runs the daemon's single-threaded poll loop. It serves one socket client at a time through
 * FilterSession, grabs the configured keyboards when the session asks, and passes their key events
 * back through the session for a verdict. Each client frame yields an Action, applied here before
 * its replies are sent. GrabbedKeyboard calls KeyVerdict for each key, which also sends any waits
 * the key answers. Keyboards refused because keys are down are retried on a short timeout, and
 * udev add events grab newly plugged keyboards while grabbing is on.
 */
#include "driver/vhidd/Daemon.h"

#include "driver/vhidcore/Admission.h"
#include "driver/vhidcore/VhidProtocol.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <libudev.h>
#include <poll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace corvane::vhid {

namespace {

constexpr int WaitingRetryMs = 50;

// An event node of one of the configured keyboards (never the virtual device's own). Only sysfs
// is read, so it also works where no udev daemon has tagged the node.
bool IsConfiguredKeyboard(udev_device* dev, const KeyboardList& keyboards)
{
    // Only event interface nodes count; 16 is the length of the /dev/input/event prefix being
    // compared.
    const char* node = udev_device_get_devnode(dev);
    if (!node || std::strncmp(node, "/dev/input/event", 16) != 0)
        return false;
    // The id attributes are read from the parent input device, not from the event node.
    udev_device* input = udev_device_get_parent_with_subsystem_devtype(dev, "input", nullptr);
    if (!input)
        return false;
    auto hex = [&](const char* attr) -> long {
        const char* v = udev_device_get_sysattr_value(input, attr);
        // -1 marks a missing attribute; strtol in base 16 reads the hex text.
        return v ? std::strtol(v, nullptr, 16) : -1;
    };
    const long vendor = hex("id/vendor");
    const long product = hex("id/product");
    // The casts to uint16_t happen only after both values are known to be non-negative.
    return vendor >= 0 && product >= 0
        && keyboards.Contains(static_cast<uint16_t>(vendor), static_cast<uint16_t>(product));
}

} // namespace

Daemon::Daemon(KeyboardList keyboards, int listen_fd, SeatCheck seated)
    : m_keyboards(std::move(keyboards)), m_listenFd(listen_fd), m_seated(std::move(seated))
{
    // Without udev or a monitor the daemon still runs: GrabAll grabs nothing, and the monitor's
    // poll slot is -1, which poll ignores.
    m_udev = udev_new();
    if (m_udev) {
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
        if (m_monitor) {
            udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "input", nullptr);
            udev_monitor_enable_receiving(m_monitor);
        }
    }
}

Daemon::~Daemon()
{
    // Dropping the client also lets every keyboard go, before udev is released.
    DropClient();
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

void Daemon::Send(const std::vector<FilterSession::Frame>& frames)
{
    for (const auto& frame : frames)
        (void)::send(m_clientFd, frame.data(), frame.size(), MSG_NOSIGNAL);
}

bool Daemon::KeyVerdict(uint16_t usage, int value)
{
    auto outcome = m_session.OnKey(usage, value);
    // Key events keep flowing with no client connected; the replies are discarded, but the verdict
    // still applies.
    if (m_clientFd >= 0)
        Send(outcome.replies);
    // Report and Drop both keep the event from the system; only Forward lets it through.
    return outcome.verdict == KeyFilter::Verdict::Forward;
}

void Daemon::GrabNode(const std::string& node)
{
    // An already grabbed node is left alone, so GrabAll and udev add events can repeat it.
    if (m_grabbed.count(node))
        return;
    // The callback captures this; each keyboard is owned by m_grabbed and destroyed with it.
    auto keyboard = std::make_unique<GrabbedKeyboard>(node, [this](uint16_t u, int v) { return KeyVerdict(u, v); });
    switch (keyboard->Grab()) {
    case GrabbedKeyboard::GrabResult::Grabbed:
        std::fprintf(stderr, "vhidd: grabbed %s\n", node.c_str());
        m_grabbed.emplace(node, std::move(keyboard));
        m_waiting.erase(node);
        break;
    case GrabbedKeyboard::GrabResult::KeysDown:
        // Kept in m_waiting, and Run retries it every WaitingRetryMs until the grab succeeds,
        // fails, or UngrabAll clears the list.
        m_waiting.insert(node);
        break;
    case GrabbedKeyboard::GrabResult::Failed:
        std::fprintf(stderr, "vhidd: cannot grab %s: %s\n", node.c_str(), std::strerror(errno));
        // A failed grab is not retried.
        m_waiting.erase(node);
        break;
    }
}

void Daemon::GrabAll()
{
    // Lets OnUdev grab matching keyboards plugged in later.
    m_grabbing = true;
    if (!m_udev)
        return;
    udev_enumerate* e = udev_enumerate_new(m_udev);
    udev_enumerate_add_match_subsystem(e, "input");
    udev_enumerate_scan_devices(e);
    for (udev_list_entry* it = udev_enumerate_get_list_entry(e); it; it = udev_list_entry_get_next(it)) {
        udev_device* dev = udev_device_new_from_syspath(m_udev, udev_list_entry_get_name(it));
        if (dev && IsConfiguredKeyboard(dev, m_keyboards))
            GrabNode(udev_device_get_devnode(dev));
        if (dev)
            udev_device_unref(dev);
    }
    udev_enumerate_unref(e);
}

void Daemon::UngrabAll()
{
    m_grabbing = false;
    // Pending retries are cancelled, so no waiting keyboard gets grabbed after the ungrab.
    m_waiting.clear();
    if (!m_grabbed.empty())
        std::fprintf(stderr, "vhidd: let go of %zu keyboard(s)\n", m_grabbed.size());
    m_grabbed.clear(); // the clones go, and the kernel releases what they held
    // Held keys are forgotten only after every grab is gone.
    m_session.KeysReleased();
}

void Daemon::Apply(FilterSession::Action action)
{
    switch (action) {
    case FilterSession::Action::Grab: GrabAll(); break;
    case FilterSession::Action::Ungrab: UngrabAll(); break;
    case FilterSession::Action::CreateDevice: m_uhid.Create(); break;
    case FilterSession::Action::RemoveDevice: m_uhid.Destroy(); break;
    case FilterSession::Action::None: break;
    }
}

void Daemon::OnUdev()
{
    // One device per readable event. Only add matters here; a removed keyboard is noticed when its
    // own read fails in Run.
    udev_device* dev = udev_monitor_receive_device(m_monitor);
    if (!dev)
        return;
    const char* action = udev_device_get_action(dev);
    if (m_grabbing && action && std::strcmp(action, "add") == 0 && IsConfiguredKeyboard(dev, m_keyboards))
        GrabNode(udev_device_get_devnode(dev));
    udev_device_unref(dev);
}

void Daemon::Accept()
{
    // Non-blocking, so OnClientReadable can drain messages until EAGAIN.
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return;
    ucred cred{};
    socklen_t len = sizeof cred;
    // The peer's uid comes from the kernel; if it cannot be read, the client is refused with
    // -EACCES.
    const bool known = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0;
    const int verdict = known ? AdmitClient(m_clientFd >= 0, cred.uid, m_seated(cred.uid)) : -EACCES;
    if (verdict != 0) {
        // The refusal is a response with seq 0 carrying the negative errno, sent just before the
        // close.
        const auto refusal = EncodeResponse({0, verdict, 0, {}});
        (void)::send(fd, refusal.data(), refusal.size(), MSG_NOSIGNAL);
        ::close(fd);
        std::fprintf(stderr, "vhidd: refused uid %u: %s\n", cred.uid, std::strerror(-verdict));
        return;
    }
    m_clientFd = fd;
}

void Daemon::DropClient()
{
    if (m_clientFd < 0)
        return;
    ::close(m_clientFd);
    // Set to -1 first, so any later call, including the destructor's, returns at once.
    m_clientFd = -1;
    // Its table goes with it, so a crashed program leaves no key dead.
    m_session.Reset();
    // The ungrab comes after Reset, so KeysReleased acts on the fresh, empty session.
    UngrabAll();
}

void Daemon::OnClientReadable()
{
    // One byte over MaxFrame, so a message longer than any valid frame still arrives too long and
    // is refused by decoding.
    std::vector<uint8_t> frame(MaxFrame + 1);
    for (;;) {
        const ssize_t n = ::recv(m_clientFd, frame.data(), frame.size(), 0);
        // Both EAGAIN and EINTR end this drain; anything left is read after the next poll.
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        // 0 means the peer closed; any other error drops the client too.
        if (n <= 0) {
            DropClient();
            return;
        }
        const auto outcome = m_session.OnFrame({frame.data(), static_cast<std::size_t>(n)});
        // The action runs before the replies go out, so for ApplyTable the keyboards are already
        // grabbed or let go when the client reads the answer.
        Apply(outcome.action);
        Send(outcome.replies);
        // Any replies have been sent before the client is dropped.
        if (outcome.drop_client) {
            DropClient();
            return;
        }
    }
}

bool Daemon::Run()
{
    // The virtual device must exist at start; without it Run returns false.
    if (!m_uhid.Create()) {
        std::fprintf(stderr, "vhidd: cannot create vhidev through /dev/uhid: %s\n", std::strerror(errno));
        return false;
    }
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGTERM);
    sigaddset(&stops, SIGINT);
    // SIGTERM and SIGINT are blocked and read through a signalfd, so a stop wakes poll and the
    // loop leaves through its normal path.
    sigprocmask(SIG_BLOCK, &stops, nullptr);
    const int signals = ::signalfd(-1, &stops, SFD_CLOEXEC);
    for (;;) {
        // Rebuilt every round because the client and the grabbed set change. Slots 0 to 4 are
        // fixed, followed by two per grabbed keyboard in order's order. A -1 slot, such as no
        // client, is ignored by poll.
        std::vector<pollfd> fds = {{signals, POLLIN, 0}, {m_listenFd, POLLIN, 0}, {m_clientFd, POLLIN, 0},
                                   {m_uhid.Fd(), POLLIN, 0},
                                   {m_monitor ? udev_monitor_get_fd(m_monitor) : -1, POLLIN, 0}};
        std::vector<GrabbedKeyboard*> order;
        for (auto& [node, keyboard] : m_grabbed) {
            fds.push_back({keyboard->Fd(), POLLIN, 0});
            fds.push_back({keyboard->CloneFd(), POLLIN, 0});
            order.push_back(keyboard.get());
        }
        // A keyboard waiting for its keys to come up is looked at again every WaitingRetry.
        if (::poll(fds.data(), fds.size(), m_waiting.empty() ? -1 : WaitingRetryMs) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // Iterates a copy because GrabNode changes m_waiting; it runs after every wake, timeouts
        // included.
        for (const std::string& node : std::set<std::string>(m_waiting))
            GrabNode(node);
        // A stop signal leaves the loop before any other descriptor is served.
        if (fds[0].revents & POLLIN)
            break;
        if (fds[3].revents & POLLIN)
            m_uhid.OnReadable();
        if (fds[4].revents & POLLIN)
            OnUdev();
        std::vector<std::string> gone;
        for (std::size_t i = 0; i < order.size(); ++i) {
            // POLLERR and POLLHUP are included, so an unplugged keyboard's read fails and it is
            // collected.
            if (fds[5 + 2 * i].revents & (POLLIN | POLLERR | POLLHUP)) {
                if (!order[i]->OnReadable())
                    gone.push_back(order[i]->Node());
            }
            if (fds[6 + 2 * i].revents & POLLIN)
                order[i]->OnCloneReadable();
        }
        // Erased only after the loop, since order holds raw pointers into m_grabbed.
        for (const std::string& node : gone)
            m_grabbed.erase(node);
        // The client is served after the keyboards, and Accept runs last, so a client dropped this
        // round frees the slot for one already waiting to connect.
        if (m_clientFd >= 0 && (fds[2].revents & (POLLIN | POLLHUP | POLLERR)))
            OnClientReadable();
        if (fds[1].revents & POLLIN)
            Accept();
    }
    ::close(signals);
    // Reached only through a stop signal.
    return true;
}

} // namespace corvane::vhid
