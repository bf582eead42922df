/*
 * Keeps the catalogue of USB identities, opens the keyboard's vendor-page collections from one
 * enumeration, and sends and reads HID reports through the interface chosen for the selected
 * device type. OpenAll sorts each opened vendor collection into either the list of command records
 * or the single live-frame slot. ChooseInterface picks one record by connection mode and caches
 * its index until SelectDeviceType or CloseAll clears it. The command primitives take the
 * recursive lock, resolve their target through Chosen and do no I/O while nothing is opened or no
 * record of the selected type exists; WriteLiveReport goes to the live-frame interface instead.
 */
#include "device/KeyboardDevice.h"

#include "platform/Clock.h"
#include "platform/HidTransport.h"
#include "platform/Log.h"

#include <algorithm>

namespace corvane {

using namespace std::chrono_literals;

namespace {

// Only enumerated collections with exactly this usage page and usage become command or live-frame
// interfaces.
constexpr uint16_t VendorPage = 0xFF01;
constexpr uint16_t VendorUsage = 0x0001;
// Interface number of the live-frame collection; a path containing &MI_03 marks it as well.
constexpr int LiveFrameInterface = 3;

} // namespace

KeyboardDevice::KeyboardDevice(HidTransport& transport, Clock& clock) : m_transport(transport), m_clock(clock)
{
    // The transport is initialised once here, before any OpenAll enumerates through it.
    m_transport.Init();
}

KeyboardDevice::~KeyboardDevice() = default;

void KeyboardDevice::AddModel(int vid, int pid, const tarn::CString& product_name, int device_type, int mode,
                              const tarn::CString& hid_interface)
{
    std::lock_guard guard(m_lock);
    m_models.push_back({vid, pid, product_name, device_type, mode, hid_interface});
}

void KeyboardDevice::Rescan(int device_type)
{
    // The lock is held across all four steps, so a primitive on another thread never sees the
    // lists emptied by CloseAll before OpenAll refills them.
    auto hold = Hold();
    CloseAll();
    OpenAll();
    // Marked opened even when the enumeration found nothing; the command primitives still fail
    // then, because ChooseInterface finds no record.
    SetOpened(true);
    SelectDeviceType(device_type);
}

void KeyboardDevice::CloseAll()
{
    std::lock_guard guard(m_lock);
    // A device not marked opened is left as it is, including its records and the chosen index.
    if (!m_opened)
        return;
    m_opened = false;
    m_chosen = -1;
    m_interfaces.clear();
    // Clearing the records and resetting the live pointer destroys every HidDevice they own.
    m_live.reset();
}

void KeyboardDevice::OpenAll()
{
    std::lock_guard guard(m_lock);
    // A collection is kept only if some model has its vendor and product ids and either no product
    // name or exactly this product string.
    for (const HidDeviceInfo& info : m_transport.Enumerate(0, 0)) {
        const auto model = std::find_if(m_models.begin(), m_models.end(), [&](const Model& m) {
            return m.vid == info.vendor_id && m.pid == info.product_id
                   && (m.product_name.IsEmpty() || m.product_name == info.product_string);
        });
        if (model == m_models.end())
            continue;
        std::unique_ptr<HidDevice> device = m_transport.OpenPath(info.path);
        if (!device)
            continue;
        if (info.usage_page != VendorPage || info.usage != VendorUsage)
            continue; // the keyboard's ordinary collections: closed again here
        // device_type and mode come from the first model with these ids, whatever its product name.
        const auto first = std::find_if(m_models.begin(), m_models.end(), [&](const Model& m) {
            return m.vid == info.vendor_id && m.pid == info.product_id;
        });
        const Interface described{info.vendor_id, info.product_id, info.product_string, first->device_type, first->mode,
                                  info.usage_page, info.usage, info.interface_number, info.interface_path};
        tarn::CString path = info.interface_path;
        // The upper-cased copy is used only for the search, so m_liveInfo keeps the path as
        // enumerated. A later live match replaces an earlier one, and the live interface never
        // enters m_interfaces, so commands never go to it.
        if (path.MakeUpper().Find(L"&MI_03") >= 0 || info.interface_number == LiveFrameInterface) {
            m_live = std::move(device);
            m_liveInfo = described;
            continue;
        }
        Record record;
        record.info = described;
        record.device = std::move(device);
        m_interfaces.push_back(std::move(record));
    }
}

void KeyboardDevice::SetOpened(bool opened)
{
    std::lock_guard guard(m_lock);
    m_opened = opened;
}

bool KeyboardDevice::IsOpened() const
{
    std::lock_guard guard(m_lock);
    return m_opened;
}

void KeyboardDevice::SelectDeviceType(int device_type)
{
    std::lock_guard guard(m_lock);
    m_selectedType = device_type;
    m_chosen = -1;
}

bool KeyboardDevice::ListInterfaces(std::vector<Interface>& out)
{
    std::lock_guard guard(m_lock);
    if (m_interfaces.empty())
        return false;
    for (const Record& r : m_interfaces) {
        if (m_selectedType == 0 || r.info.device_type == m_selectedType)
            out.push_back(r.info);
    }
    return true;
}

const KeyboardDevice::Interface* KeyboardDevice::ChooseInterface()
{
    std::lock_guard guard(m_lock);
    if (m_chosen < 0) {
        for (int mode : {0, 1, 2}) {
            for (size_t i = 0; i < m_interfaces.size() && m_chosen < 0; ++i) {
                // Mode is the outer loop, so with records [mode 2, mode 0] of the selected type,
                // index 1 wins; once m_chosen is set, the inner loop's condition ends every
                // further search.
                if (m_interfaces[i].info.device_type == m_selectedType && m_interfaces[i].info.mode == mode)
                    m_chosen = static_cast<int>(i);
            }
        }
    }
    // The index stays cached until SelectDeviceType or CloseAll sets it back to -1, so later calls
    // skip the search.
    return m_chosen < 0 ? nullptr : &m_interfaces[static_cast<size_t>(m_chosen)].info;
}

HidDevice* KeyboardDevice::Chosen()
{
    // Callers already hold m_lock; the recursive mutex lets ChooseInterface lock it again on the
    // same thread.
    if (!m_opened || !ChooseInterface())
        return nullptr;
    return m_interfaces[static_cast<size_t>(m_chosen)].device.get();
}

int KeyboardDevice::GetConnectionMode()
{
    std::lock_guard guard(m_lock);
    auto has = [&](int mode) {
        return std::any_of(m_interfaces.begin(), m_interfaces.end(), [&](const Record& r) {
            return r.info.device_type == m_selectedType && r.info.mode == mode;
        });
    };
    // Wireless 2 ranks before 1 here, unlike ChooseInterface.
    for (int mode : {0, 2, 1}) {
        // With both wireless modes present this returns 2, while ChooseInterface sends commands to
        // the mode 1 record.
        if (has(mode))
            return mode;
    }
    return -1;
}

int KeyboardDevice::FindInterface(int vid, int pid, const tarn::CString& product_name, int mode)
{
    std::lock_guard guard(m_lock);
    for (size_t i = 0; i < m_interfaces.size(); ++i) {
        const Interface& r = m_interfaces[i].info;
        if (r.vid != vid || r.pid != pid || r.mode != mode)
            continue;
        // Only the first record with matching ids and mode is checked; a product-name mismatch
        // there gives -1 without looking at later records.
        if (!product_name.IsEmpty() && r.product_string != product_name)
            return -1;
        return static_cast<int>(i);
    }
    return -1;
}

bool KeyboardDevice::HasLiveInterface() const
{
    std::lock_guard guard(m_lock);
    return m_live != nullptr;
}

std::optional<KeyboardDevice::Interface> KeyboardDevice::LiveInterface() const
{
    std::lock_guard guard(m_lock);
    if (!m_live)
        return std::nullopt;
    return m_liveInfo;
}

bool KeyboardDevice::SendFeature(std::span<const uint8_t, FeatureSize> report)
{
    std::lock_guard guard(m_lock);
    if (HidDevice* device = Chosen()) {
        // Every feature send waits 16 ms first; a refused report is only logged, and the return
        // below is false either way.
        m_clock.Sleep(16ms);
        if (device->SendFeatureReport(report) <= 0)
            Log::Write(LogLevel::Warning, "device", "the keyboard did not take a feature report");
    }
    return false; // the caller learns nothing, by design of the protocol's callers
}

bool KeyboardDevice::SendFeatureNow(std::span<const uint8_t, FeatureSize> report)
{
    std::lock_guard guard(m_lock);
    HidDevice* device = Chosen();
    // No pause here, unlike SendFeature, and the result says whether the keyboard took the report.
    return device && device->SendFeatureReport(report) > 0;
}

bool KeyboardDevice::WriteWithRetry(HidDevice& device, std::span<const uint8_t> bytes, Clock& clock, int retryPause)
{
    // Two attempts at most: 10 ms apart for output reports, 32 ms apart for payloads.
    if (device.Write(bytes) > 0)
        return true;
    clock.Sleep(std::chrono::milliseconds(retryPause));
    if (device.Write(bytes) > 0)
        return true;
    Log::Write(LogLevel::Warning, "device", "the keyboard did not take a report of %zu bytes, twice", bytes.size());
    return false;
}

bool KeyboardDevice::WriteReport(std::span<const uint8_t, ReportSize> report)
{
    std::lock_guard guard(m_lock);
    HidDevice* device = Chosen();
    return device && WriteWithRetry(*device, report, m_clock, 10);
}

bool KeyboardDevice::WriteLiveReport(std::span<const uint8_t, ReportSize> report)
{
    std::lock_guard guard(m_lock);
    if (!m_opened || !m_live)
        return false;
    // The write's result is not used: true only means there was an opened live interface to write
    // to.
    WriteWithRetry(*m_live, report, m_clock, 10);
    return true;
}

bool KeyboardDevice::WritePayload(std::span<const uint8_t, PayloadSize> payload)
{
    std::lock_guard guard(m_lock);
    HidDevice* device = Chosen();
    if (!device)
        return false;
    std::array<uint8_t, PayloadSize + 1> report{};
    // Byte 0 stays 0 as the report id, so the 64-byte payload goes out at offsets 1 to 64 of a
    // 65-byte report.
    std::copy(payload.begin(), payload.end(), report.begin() + 1);
    return WriteWithRetry(*device, report, m_clock, 32);
}

bool KeyboardDevice::ReadFeatureBlock(std::span<uint8_t> buffer)
{
    std::lock_guard guard(m_lock);
    HidDevice* device = Chosen();
    if (!device || buffer.size() < FeatureBlockSize)
        return false;
    // The first 8 bytes of the caller's buffer go out as the request; whether it was taken is not
    // checked.
    device->SendFeatureReport(buffer.first(FeatureSize));
    for (size_t k = 0; k < 4; ++k) {
        m_clock.Sleep(16ms);
        std::array<uint8_t, FeatureSize> answer = {FeatureReportId, 0xFB, 0x01, 0, 0, 0, 0, 0};
        if (device->GetFeatureReport(answer) > 0)
            std::copy(answer.begin() + 1, answer.end(), buffer.begin() + static_cast<std::ptrdiff_t>(7 * k));
    }
    return true;
}

bool KeyboardDevice::ReadVersionWord(int& value)
{
    std::lock_guard guard(m_lock);
    HidDevice* device = Chosen();
    if (!device)
        return false;
    m_clock.Sleep(16ms);
    const std::array<uint8_t, FeatureSize> request = {FeatureReportId, 0xFD, 0, 0, 0, 0, 0, 0};
    if (device->SendFeatureReport(request) <= 0)
        return false;
    // The answer starts zeroed and takes only bytes a read really returned.
    std::array<uint8_t, FeatureSize> answer{};
    bool answered = false;
    auto read = [&] {
        // Each read starts from a copy of the request, so byte 0 holds report id 7 when
        // GetFeatureReport is called.
        std::array<uint8_t, FeatureSize> buffer = request;
        if (device->GetFeatureReport(buffer) > 0) {
            answer = buffer;
            answered = true;
        }
    };
    m_clock.Sleep(16ms);
    read();
    // A second read happens when the first failed, leaving the answer zeroed, or came back with
    // another report id; if only the first answered, its bytes are used.
    if (answer[0] != FeatureReportId) {
        m_clock.Sleep(16ms);
        read();
    }
    if (!answered)
        return false;
    // Byte 1 is the high byte and byte 2 the low: 0x01 and 0x05 give 261.
    value = answer[1] * 256 + answer[2];
    return true;
}

} // namespace corvane
