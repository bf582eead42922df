/*
 * Runs the bodies of the worker's device tasks. Each reads the current choices from
 * DeviceTaskState and the layout, takes stored rows from ConfigStore where it needs them, and
 * hands them to the light, colour or key-map transfer objects. The constructor builds those
 * objects around the same device and clock. Handlers() maps each TaskCode to one body. A reset
 * also reloads pages through ResetPages, and a firmware check reports its number to
 * FirmwareVersionSink.
 */
#include "app/DeviceTasks.h"

#include "app/TaskCodes.h"
#include "catalogue/Layout.h"
#include "store/ConfigStore.h"

namespace corvane {

// The three transfer objects share the device and clock; m_keyMap also takes the store and the
// key_code converter, which is moved in.
DeviceTasks::DeviceTasks(KeyboardDevice& device, Clock& clock, ConfigStore& store, const Layout& layout,
                         DeviceTaskState& state, ResetPages& pages, FirmwareVersionSink& firmware,
                         KeyMapTransfer::KeyCodeFromVirtualKey key_code)
    : m_store(store), m_layout(layout), m_state(state), m_pages(pages), m_firmware(firmware), m_light(device, clock),
      m_colours(device, clock), m_keyMap(device, clock, store, std::move(key_code))
{
}

// Each lambda captures this, so the DeviceTasks must outlive the worker that holds these handlers.
Worker::TaskHandlers DeviceTasks::Handlers()
{
    return {
        {TaskCode::UploadKeys, [this] { UploadKeyMap(); }},
        {TaskCode::ApplyLight, [this] { ApplyLightMode(); }},
        {TaskCode::UploadColours, [this] { UploadKeyColours(); }},
        {TaskCode::ResetKeyboard, [this] { ResetKeyboard(); }},
        {TaskCode::FirmwareVersion, [this] { CheckFirmwareVersion(); }},
    };
}

void DeviceTasks::UploadKeyMap()
{
    // One snapshot supplies both device_type and assignment_index, so the upload never mixes two
    // layout states.
    const LayoutState layout = m_layout.Snapshot();
    m_keyMap.UploadKeyMap(layout.device_type, m_state.CurrentProfile(), m_state.CurrentFnLayer(), layout.assignment_index);
}

void DeviceTasks::ApplyLightMode()
{
    const int mode = m_state.CurrentLightMode();
    LightRecord row;
    std::optional<LightSettings> settings;
    // When the store has no row for the mode, settings stays empty and ApplyLightMode receives
    // nullopt.
    if (m_store.GetLightMode(ConfigStore::LightProfile, mode, row))
        settings = LightSettingsFrom(row);
    m_light.ApplyLightMode(m_layout.DeviceType(), m_state.ConnectionMode(), mode, settings, m_state.ColourSlot());
}

void DeviceTasks::UploadKeyColours()
{
    // Each colour slot keeps its own set; slot 0 (every keyboard without slots) is set 128.
    std::vector<KeyLightRecord> rows;
    // Slot n reads set CustomLightSet + n. Each row then becomes its key code plus its colour cast
    // to 32 bits.
    m_store.GetKeyLights(ConfigStore::CustomLightSet + m_state.ColourSlot(), rows);
    std::vector<KeyColour> set;
    for (const KeyLightRecord& r : rows)
        set.push_back({r.key_code, static_cast<uint32_t>(r.key_rgb)});
    m_colours.UploadKeyColours(set, m_layout.Snapshot().lighting_index);
}

void DeviceTasks::ResetKeyboard()
{
    // The three page reloads follow the keyboard reset, in the order ResetPages declares them.
    m_light.ResetKeyboard(m_layout.DeviceType(), m_state.ConnectionMode());
    // Either family's reset leaves the keyboard at its defaults; every page shows them again.
    m_pages.ReloadMacroList();
    m_pages.ReloadProfileList();
    m_pages.ReloadLightPage();
}

void DeviceTasks::CheckFirmwareVersion()
{
    // Only a returned number reaches the sink; an empty result reports nothing.
    if (const auto number = m_light.CheckFirmwareVersion(m_state.ServerFirmwareVersion()))
        m_firmware.OnKeyboardFirmwareVersion(*number);
}

} // namespace corvane
