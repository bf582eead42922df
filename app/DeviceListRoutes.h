#pragma once

#include "device/ConnectionViews.h"

#include <functional>

namespace TarnUI {
class MDialog;
}

namespace corvane {

// What each rescan found, on the window: the home page's device list (one entry per keyboard
// model of the catalogue, marked connected) and the header's picture of the link in use.
// Rescans run on the worker; the controls are changed on the interface thread.
class DeviceListRoutes : public DeviceListView {
public:
    using UiCall = std::function<void(std::function<void()>)>;

    DeviceListRoutes(TarnUI::MDialog& dialog, UiCall onUi) : m_dialog(dialog), m_onUi(std::move(onUi)) {}

    // Interface thread, at start-up.
    void AddDevice(const tarn::CString& name, int image, int state, int device_type, bool known);
    // The entry last pressed; 0 when none is or none is connected.
    int ChosenDeviceType();

    // Interface thread: the cable's, the receiver's or the Bluetooth picture.
    void ShowLinkPicture(int connectionMode);

    void ResetAllState() override;
    void SetDeviceState(int device_type, int state) override;

private:
    TarnUI::MDialog& m_dialog;
    UiCall m_onUi;
};

} // namespace corvane
