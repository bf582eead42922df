/*
 * Builds the demo's ProgramServices from emulated parts. The constructor attaches the emulated
 * virtual device to the bus and wraps the emulated filter's client descriptor in a socket. Plug
 * reads the program's catalogue and adds the requested keyboard links. SetLinkPlugged replays plug
 * and pull events to the sink that StartHotplug registered. That sink pointer is shared under
 * m_hotplugLock, so StopServices can clear it while a link is being toggled. Every HTTP request
 * fails at once with NoHandle.
 */
#include "programs/DemoServices.h"

#include "catalogue/Catalogue.h"
#include "catalogue/QuietSinks.h"
#include "platform/SystemClock.h"
#include "platform/hid/DeviceChangeSink.h"
#include "upgrade/HttpClient.h"
#include "vhid/FilterSocket.h"

namespace corvane {

namespace {

// The demo runs offline: every request fails before it is made.
class OfflineHttp : public HttpClient {
public:
    int HttpGetText(const tarn::CString&, tarn::CString& text) override
    {
        text.Empty();
        return NoHandle;
    }
    int HttpDownloadFile(const tarn::CString&, const std::filesystem::path&) override { return NoHandle; }
};

} // namespace

// m_ownClock is declared before m_clock, so it is already built when m_clock takes its address in
// the no-clock case.
DemoServices::DemoServices(Clock* clock)
    : m_ownClock(clock ? nullptr : std::make_unique<SystemClock>()),
      m_clock(clock ? clock : m_ownClock.get()),
      m_bus(*m_clock),
      m_http(std::make_unique<OfflineHttp>())
{
    // A long run must not keep every report it ever sent.
    m_bus.SetRecording(clock != nullptr);
    m_bus.Attach(m_vhidev);
    // Filter() dereferences m_socket, so it is set here, before any caller can ask for it.
    m_socket = FilterSocket::Adopt(m_filter.TakeClientFd());
}

DemoServices::~DemoServices()
{
    // Teardown runs in the reverse order of the constructor: the socket goes first, then the
    // virtual device leaves the bus.
    m_socket.reset();
    m_bus.Detach(m_vhidev);
}

bool DemoServices::Plug(const std::filesystem::path& programDir, const EmulatorLinks& links, std::string& error)
{
    // Problems reading the catalogue reach no caller. Only AddTo's result and its reason are
    // returned.
    Catalogue catalogue;
    QuietCatalogueSink sink;
    catalogue.Read(programDir, sink);
    return links.AddTo(m_bus, catalogue, error);
}

bool DemoServices::StartHotplug(DeviceChangeSink& sink)
{
    std::lock_guard lock(m_hotplugLock);
    // This always succeeds. The demo has no system watcher, so only SetLinkPlugged ever reports to
    // this sink.
    m_hotplug = &sink;
    return true;
}

void DemoServices::StopServices()
{
    std::lock_guard lock(m_hotplugLock);
    m_hotplug = nullptr;
}

bool DemoServices::SetLinkPlugged(int mode, bool plugged)
{
    // Only the first link with a matching mode, on the first keyboard in bus order, is changed;
    // the method returns inside the loop.
    for (const auto& keyboard : m_bus.Keyboards()) {
        for (const EmulatedKeyboard::Link& link : keyboard->Links()) {
            if (link.mode != mode)
                continue;
            // A link's interfaces are listed while it is plugged: before pulling it, after plugging it.
            if (plugged)
                keyboard->SetPlugged(mode, true);
            // The paths are gathered before the lock is taken. The sink is then called under the
            // lock, so StopServices cannot clear the pointer in the middle of a report.
            std::vector<tarn::CString> paths;
            for (const HidDeviceInfo& info : m_bus.Enumerate(link.vid, link.pid))
                paths.push_back(info.interface_path);
            if (!plugged)
                keyboard->SetPlugged(mode, false);
            std::lock_guard lock(m_hotplugLock);
            for (const tarn::CString& path : paths) {
                // When no sink is registered, the paths are dropped. The link's state has still
                // changed, and true is still returned.
                if (m_hotplug)
                    m_hotplug->OnDeviceChange(plugged ? DeviceChangeSink::Arrival : DeviceChangeSink::RemoveComplete, path);
            }
            return true;
        }
    }
    return false;
}

FilterDevice& DemoServices::Filter()
{
    return *m_socket;
}

HttpClient& DemoServices::Http()
{
    return *m_http;
}

} // namespace corvane
