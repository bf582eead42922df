#include "ListClasses.h"

#include "tarnui/controls/CComboBoxList.h"
#include "tarnui/controls/CRecordList.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MListBox.h"
#include "tarnui/core/ControlFactory.h"

namespace TarnUI {

void RegisterListClasses()
{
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
}

} // namespace TarnUI
