#pragma once

#include "app/Worker.h"
#include "device/ColourTransfer.h"
#include "device/KeyMapTransfer.h"
#include "device/LightOperations.h"
#include "tarnui/platform/CString.h"

namespace corvane {

class ConfigStore;
class KeyboardDevice;
class Layout;

// What the device tasks read from the main window when they start.
class DeviceTaskState {
public:
    virtual ~DeviceTaskState() = default;
    virtual int ConnectionMode() = 0;
    virtual int CurrentProfile() = 0;
    virtual int CurrentFnLayer() = 0;
    virtual int CurrentLightMode() = 0;
    // The lighting page's colour-slot selector, counted from 0.
    virtual int ColourSlot() = 0;
    // The firmware version text the update server offers for this model.
    virtual tarn::CString ServerFirmwareVersion() = 0;
};

// The pages a keyboard reset reloads, in this order.
class ResetPages {
public:
    virtual ~ResetPages() = default;
    virtual void ReloadMacroList() = 0;
    virtual void ReloadProfileList() = 0;
    virtual void ReloadLightPage() = 0;
};

// Where the keyboard's firmware version number goes for the update check.
class FirmwareVersionSink {
public:
    virtual ~FirmwareVersionSink() = default;
    virtual void OnKeyboardFirmwareVersion(int number) = 0;
};

// The bodies of the worker's device tasks (TaskCode): the key table, lighting, per-key colours,
// keyboard reset and firmware version.
class DeviceTasks {
public:
    DeviceTasks(KeyboardDevice& device, Clock& clock, ConfigStore& store, const Layout& layout, DeviceTaskState& state,
                ResetPages& pages, FirmwareVersionSink& firmware, KeyMapTransfer::KeyCodeFromVirtualKey key_code);

    // The handlers to plug into the worker.
    Worker::TaskHandlers Handlers();

    void UploadKeyMap();
    void ApplyLightMode();
    void UploadKeyColours();
    void ResetKeyboard();
    void CheckFirmwareVersion();

    LightOperations& Light() { return m_light; }
    ColourTransfer& Colours() { return m_colours; }
    KeyMapTransfer& KeyMap() { return m_keyMap; }

private:
    ConfigStore& m_store;
    const Layout& m_layout;
    DeviceTaskState& m_state;
    ResetPages& m_pages;
    FirmwareVersionSink& m_firmware;
    LightOperations m_light;
    ColourTransfer m_colours;
    KeyMapTransfer m_keyMap;
};

} // namespace corvane
