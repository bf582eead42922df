/*
 * Registers one factory entry per control class, keyed by the class's own name, so a layout can
 * build that control from a ControlArgs record. Each lambda allocates the control with new and
 * returns it as an MControl pointer. DListBox, MListBox, CRecordList and CComboBoxList take no
 * enabled flag and ignore a.enabled, while the other classes pass it through.
 */
#include "ListClasses.h"

#include "tarnui/controls/BatteryCtrl.h"
#include "tarnui/controls/CColorPalette.h"
#include "tarnui/controls/CColorSelect.h"
#include "tarnui/controls/CComboBoxList.h"
#include "tarnui/controls/CDeviceCtrl.h"
#include "tarnui/controls/CRecordList.h"
#include "tarnui/controls/CirclePalette.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MListBox.h"
#include "tarnui/controls/MPalette.h"
#include "tarnui/core/ControlFactory.h"

namespace TarnUI {

void RegisterListClasses()
{
    // Each entry pairs a name with a lambda that forwards the placement fields unchanged to the
    // constructor.
    RegisterControlClass(L"DListBox", [](const ControlArgs& a) -> MControl* {
        return new DListBox(a.parent, a.id, a.rect, a.visible);
    });
    RegisterControlClass(L"MListBox", [](const ControlArgs& a) -> MControl* {
        return new MListBox(a.parent, a.id, a.rect, a.visible);
    });
    RegisterControlClass(L"CRecordList", [](const ControlArgs& a) -> MControl* {
        return new CRecordList(a.parent, a.id, a.rect, a.visible);
    });
    RegisterControlClass(L"MComboBox", [](const ControlArgs& a) -> MControl* {
        return new MComboBox(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"CComboBoxList", [](const ControlArgs& a) -> MControl* {
        return new CComboBoxList(a.parent, a.id, a.rect, a.visible);
    });
    RegisterControlClass(L"CirclePalette", [](const ControlArgs& a) -> MControl* {
        return new CirclePalette(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"MPalette", [](const ControlArgs& a) -> MControl* {
        return new MPalette(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"CColorPalette", [](const ControlArgs& a) -> MControl* {
        return new CColorPalette(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"CColorSelect", [](const ControlArgs& a) -> MControl* {
        return new CColorSelect(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"CDeviceCtrl", [](const ControlArgs& a) -> MControl* {
        return new CDeviceCtrl(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"BatteryCtrl", [](const ControlArgs& a) -> MControl* {
        return new BatteryCtrl(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
}

} // namespace TarnUI
