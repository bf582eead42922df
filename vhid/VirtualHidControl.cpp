/*
 * Drives the virtual input path. It makes sure the virtual device exists, installing it through
 * the driver tool when it is missing. It loads the filter's key table from one layer's assignment
 * rows. It answers each key the filter monitor reports by writing keyboard, consumer or mouse
 * input, playing a shortcut, or handing a macro id or other-data value to the host.
 * ApplySoftwareKeyTable rebuilds m_rows under m_mapLock while OnKeyEvent reads it on the monitor's
 * thread. OpenVirtualHid registers the receiver that the restarted monitor delivers to, and
 * Shutdown undoes the table and the monitor.
 */
#include "vhid/VirtualHidControl.h"

#include "device/Shortcuts.h"
#include "driver/vhidcore/KeyFilter.h"
#include "driver/vhidcore/VhidProtocol.h"
#include "store/ConfigStore.h"
#include "store/FunctionType.h"

#include <algorithm>
#include <filesystem>

namespace corvane {

namespace {

// Media values run from 232 to 249. OnKeyEvent checks only the lower bound, so a value such as 250
// reaches consumer_usage, gets 0 and sends nothing.
constexpr int FirstMedia = 232;
constexpr int LastMedia = 249;
// A macro event of type 2 is a press, and every other type is played as a release.
constexpr int EventPress = 2;

} // namespace

VirtualHidControl::VirtualHidControl(VHidev& vhidev, FilterDevice& filter, ConfigStore& store, Clock& clock,
                                     VirtualHidHost& host, KeyMaps maps)
    : m_vhidev(vhidev), m_filter(filter), m_store(store), m_clock(clock), m_host(host), m_maps(std::move(maps)),
      m_proxy(*this, &VirtualHidControl::OnKeyEvent), m_monitor(filter, clock)
{
}

VirtualHidControl::~VirtualHidControl() { m_monitor.Stop(); }

void VirtualHidControl::SetDriverTool(DriverTool* tool, std::string driver_folder)
{
    m_tool = tool;
    m_driverFolder = std::move(driver_folder);
}

// Gives false when no tool is set. A true result only means the tool started.
bool VirtualHidControl::RemoveVirtualHid() { return m_tool && m_tool->Run(" remove root\\vhidev"); }

// Success is judged by finding the device afterwards, not by the tool's result. Any stale entry is
// removed before installing.
bool VirtualHidControl::InstallVirtualHid()
{
    if (m_vhidev.FindVirtualDevice())
        return true;
    RemoveVirtualHid();
    std::string inf = m_driverFolder + "/vhidflt.inf";
    std::error_code ec;
    // The error_code overloads make a filesystem error count as a missing vhidflt.inf instead of
    // throwing. A directory of that name also falls back to vhidev.inf.
    if (!std::filesystem::exists(inf, ec) || std::filesystem::is_directory(inf, ec))
        inf = m_driverFolder + "/vhidev.inf";
    if (!m_tool || !m_tool->Run(" install \"" + inf + "\" root\\vhidev"))
        return false;
    return m_vhidev.FindVirtualDevice();
}

bool VirtualHidControl::OpenVirtualHid()
{
    // When the device is missing, remove runs here and again inside InstallVirtualHid, so the tool
    // sees two remove lines before the install line.
    if (!m_vhidev.FindVirtualDevice()) {
        RemoveVirtualHid();
        if (InstallVirtualHid())
            m_vhidev.FindVirtualDevice();
    }
    if (!m_vhidev.FindVirtualDevice()) {
        m_host.ShowInstallDriverError();
        return false;
    }
    // Clears any input still held on the device before the filter is opened and key events can
    // arrive.
    m_vhidev.ReleaseAll();
    m_monitor.RegisterMonitorProxy(&m_proxy);
    m_filter.Open();
    return true;
}

std::vector<uint8_t> VirtualHidControl::BuildKeyTable(std::span<const KeyMacroRecord> rows)
{
    std::vector<uint16_t> codes;
    // Rows past TableEntries are ignored. Only each row's key code goes into the encoded table.
    for (const KeyMacroRecord& row : rows.first(std::min(rows.size(), TableEntries)))
        codes.push_back(static_cast<uint16_t>(row.key_code));
    return vhid::KeyFilter::Encode(codes);
}

void VirtualHidControl::ClearFilterTable()
{
    // The clear is a LoadTable of 256 zero bytes, not a full 1024-byte table.
    const std::vector<uint8_t> zeros(TableEntries);
    m_filter.Control(vhid::Code::LoadTable, zeros, nullptr);
}

void VirtualHidControl::ApplySoftwareKeyTable(int32_t profile, int32_t fn_layer)
{
    // m_applyLock keeps two reloads from interleaving. Input is released and the monitor stopped
    // before the table is zeroed, so no key stays held and no event is handled while the old rows
    // are replaced. Apply then loads, applies and flushes before the monitor restarts.
    std::lock_guard serial(m_applyLock);
    m_vhidev.ReleaseAll();
    m_monitor.Stop();
    ClearFilterTable();
    std::vector<KeyMacroRecord> rows;
    m_store.GetLayerAssignments(profile, fn_layer, rows);
    if (rows.size() > TableEntries)
        rows.resize(TableEntries);
    {
        std::lock_guard guard(m_mapLock);
        m_rows.clear();
        for (const KeyMacroRecord& row : rows)
            m_rows[row.key_code] = row;
    }
    m_monitor.Stop();
    m_filter.Control(vhid::Code::LoadTable, BuildKeyTable(rows), nullptr);
    m_filter.Control(vhid::Code::ApplyTable, {}, nullptr);
    m_filter.Control(vhid::Code::FlushEvents, {}, nullptr);
    m_monitor.Start();
}

bool VirtualHidControl::OnKeyEvent(uint8_t, uint16_t code, bool pressed)
{
    // The row is copied out under m_mapLock, so a reload can replace m_rows while the action runs.
    // An unassigned code does nothing. Every path returns false.
    KeyMacroRecord row;
    {
        std::lock_guard guard(m_mapLock);
        const auto it = m_rows.find(code);
        if (it == m_rows.end())
            return false;
        row = it->second;
    }
    const int value = row.macro_value;
    switch (row.macro_type) {
    case FunctionType::Remap:
        if (!m_vhidev.FindVirtualDevice())
            break;
        // Remap values below 232 are keyboard usages. Higher values go through consumer_usage, and
        // 0 from it means nothing is sent.
        if (value < FirstMedia)
            m_vhidev.SetInput(VHidev::KindKeyboard, value, pressed);
        else if (const int usage = m_maps.consumer_usage(value))
            m_vhidev.SetInput(VHidev::KindConsumer, usage, pressed);
        break;
    case FunctionType::Mouse:
        if (!m_vhidev.FindVirtualDevice())
            break;
        // A mouse_bit of -1 drops the event.
        if (const int bit = m_maps.mouse_bit(value); bit >= 0)
            m_vhidev.SetInput(VHidev::KindMouse, bit, pressed);
        break;
    case FunctionType::Shortcut:
        // Shortcuts play on the press only. ReleaseAll afterwards leaves nothing held, so the
        // key's release has nothing to undo.
        if (pressed && m_vhidev.FindVirtualDevice()) {
            PlayShortcut(value);
            m_vhidev.ReleaseAll();
        }
        break;
    case FunctionType::Macro:
        // Runs on the monitor's thread, so the macro is only queued, once per press.
        if (pressed)
            m_host.QueueMacro(value);
        break;
    case FunctionType::Disabled:
    default:
        // Disabled and unknown types post their value only when UsesOtherData accepts the type. In
        // the tests, type 9 posts its value while types 1 and 12 post nothing.
        if (pressed && FunctionType::UsesOtherData(row.macro_type))
            m_host.PostOtherData(value);
        break;
    }
    return false;
}

void VirtualHidControl::PlayShortcut(int number)
{
    // Keys are pressed in order with StepPause after each, then released in reverse with no pause
    // after the last one. For two keys that is 10+10+10 = 30 ms.
    const std::span<const uint8_t> keys = ShortcutUsages(number);
    for (uint8_t key : keys) {
        m_vhidev.SetInput(VHidev::KindKeyboard, key, true);
        m_clock.Sleep(StepPause);
    }
    for (std::size_t i = keys.size(); i-- > 0;) {
        m_vhidev.SetInput(VHidev::KindKeyboard, keys[i], false);
        if (i != 0)
            m_clock.Sleep(StepPause);
    }
}

void VirtualHidControl::PlayMacro(int32_t macro_id, const std::function<bool()>& stop)
{
    // `stop` is polled before each round and before each event. A stopped round still reaches the
    // ReleaseAll at its end.
    auto stopping = [&] { return stop && stop(); };
    if (!m_vhidev.FindVirtualDevice())
        return;
    m_vhidev.ReleaseAll();
    MacroRecord macro;
    if (!m_store.GetMacro(macro_id, macro))
        return;
    // A play count of 0 or less plays once, and more than 255 plays 255 times.
    const int times = std::clamp(macro.play_times, 1, 255);
    for (int round = 0; round < times && !stopping(); ++round) {
        std::vector<MacroEventRecord> events;
        // Events are re-read from the store on every round.
        m_store.GetMacroEvents(macro_id, events);
        for (const MacroEventRecord& e : events) {
            if (stopping())
                break;
            const int usage = m_maps.key_code_from_virtual_key(e.value);
            const bool pressed = e.type == EventPress;
            // A consumer release is written with usage 0.
            if (usage >= FirstMedia && usage <= LastMedia)
                m_vhidev.SetInput(VHidev::KindConsumer, pressed ? m_maps.consumer_usage(usage) : 0, pressed);
            else
                m_vhidev.SetInput(VHidev::KindKeyboard, usage, pressed);
            // The delay is clamped to 0..99999 and raised to at least MinEventPause. Delays 0, 20,
            // 7 and 1 give 5+20+7+5 = 37 ms per round.
            m_clock.Sleep(Clock::Millis(std::max(std::clamp(e.delay_time, 0, 99999), int(MinEventPause.count()))));
        }
        m_vhidev.ReleaseAll();
    }
}

void VirtualHidControl::Shutdown()
{
    m_vhidev.ReleaseAll();
    m_monitor.Stop();
    // The table is cleared only when the filter is open, after the monitor has been stopped.
    if (m_filter.IsOpen())
        ClearFilterTable();
}

} // namespace corvane
