/*
 * Puts what each rescan found into the main dialog's controls, looking up the control by id on
 * every call. A missing control, or one of another type, turns the call into a no-op.
 * ResetAllState and SetDeviceState are called by the worker, so they wrap their work in the UiCall
 * and the change runs wherever m_onUi sends it. AddDevice, ChosenDeviceType and ShowLinkPicture
 * act at once and expect the interface thread.
 */
#include "app/DeviceListRoutes.h"

#include "app/MainWindowIds.h"
#include "app/SkinPictures.h"
#include "tarnui/controls/CDeviceCtrl.h"
#include "tarnui/windows/MDialog.h"

namespace corvane {

namespace {

// Null when the dialog has no DeviceList control or that control is not a CDeviceCtrl; every
// caller checks for null.
TarnUI::CDeviceCtrl* List(TarnUI::MDialog& dialog)
{
    return dynamic_cast<TarnUI::CDeviceCtrl*>(dialog.GetControl(MainId::DeviceList));
}

} // namespace

void DeviceListRoutes::AddDevice(const tarn::CString& name, int image, int state, int device_type, bool known)
{
    if (TarnUI::CDeviceCtrl* list = List(m_dialog))
        list->AddDevice(name, image, state, device_type, known);
}

int DeviceListRoutes::ChosenDeviceType()
{
    TarnUI::CDeviceCtrl* list = List(m_dialog);
    return list ? list->GetCurDeviceType() : 0;
}

void DeviceListRoutes::ShowLinkPicture(int connectionMode)
{
    auto* picture = dynamic_cast<TarnUI::MControlFont*>(m_dialog.GetControl(MainId::LinkPicture));
    if (!picture)
        return;
    // Mode 1 picks the wireless picture and 2 the Bluetooth one; any other value, 0 included,
    // falls through to the USB picture.
    const ProgramPicture link = connectionMode == 1   ? ProgramPicture::ModeWireless
                                : connectionMode == 2 ? ProgramPicture::ModeBluetooth
                                                      : ProgramPicture::ModeUsb;
    picture->SetImage(Skin(link).name, Skin(link).frames);
}

void DeviceListRoutes::ResetAllState()
{
    // The lambda captures only this, so these routes must still exist when the queued call runs.
    m_onUi([this] {
        if (TarnUI::CDeviceCtrl* list = List(m_dialog))
            list->ResetAllState();
    });
}

void DeviceListRoutes::SetDeviceState(int device_type, int state)
{
    // device_type and state are captured by value, so the worker's arguments outlive this call
    // until the queued one runs.
    m_onUi([this, device_type, state] {
        if (TarnUI::CDeviceCtrl* list = List(m_dialog))
            list->SetDeviceState(device_type, state);
    });
}

} // namespace corvane
