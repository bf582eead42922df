// Each control class joins the class-name factory when the library loads.
#include "ListClasses.h"

#include "tarnui/controls/CArea.h"
#include "tarnui/controls/CHelpButton.h"
#include "tarnui/controls/CIconButton.h"
#include "tarnui/controls/CSwitchButton.h"
#include "tarnui/controls/CTextButton.h"
#include "tarnui/controls/CTimerButton.h"
#include "tarnui/controls/DownloadButton.h"
#include "tarnui/controls/CColorButton.h"
#include "tarnui/controls/CGifPicture.h"
#include "tarnui/controls/CImageButton.h"
#include "tarnui/controls/CPhotoFrame.h"
#include "tarnui/controls/CRadioButton.h"
#include "tarnui/controls/CSliderPicture.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/controls/MLevelCtrl.h"
#include "tarnui/controls/MPicture.h"
#include "tarnui/controls/MProgress.h"
#include "tarnui/controls/MSlider.h"
#include "tarnui/controls/MSpinButton.h"
#include "tarnui/controls/MTabCtrl.h"
#include "tarnui/controls/MTabLayout.h"
#include "tarnui/controls/MText.h"
#include "tarnui/controls/UpgradeButton.h"
#include "tarnui/core/ControlFactory.h"

namespace TarnUI {
namespace {

// Creates classes whose constructor takes a title; a null text becomes an empty string.
template <typename T>
MControl* Make(const ControlArgs& a)
{
    return new T(a.parent, a.id, a.rect, a.text ? a.text : L"", a.visible, a.enabled);
}

// For the classes made without a text.
template <typename T>
MControl* MakeUntitled(const ControlArgs& a)
{
    // The title is left out of the call; a.text is ignored.
    return new T(a.parent, a.id, a.rect, a.visible, a.enabled);
}

// The lambda runs once while this file's statics are initialised, so each class below is
// registered at that point.
[[maybe_unused]] const bool g_registered = [] {
    // Each name is the string the factory looks up. These classes take a title, so they use Make.
    RegisterControlClass(L"MButton", &Make<MButton>);
    RegisterControlClass(L"CImageButton", &Make<CImageButton>);
    RegisterControlClass(L"CCheckButton", &Make<CCheckButton>);
    RegisterControlClass(L"CRadioButton", &Make<CRadioButton>);
    RegisterControlClass(L"CColorButton", &Make<CColorButton>);
    RegisterControlClass(L"CTextButton", &Make<CTextButton>);
    RegisterControlClass(L"CSwitchButton", &Make<CSwitchButton>);
    RegisterControlClass(L"CIconButton", &Make<CIconButton>);
    RegisterControlClass(L"CTimerButton", &Make<CTimerButton>);
    RegisterControlClass(L"CHelpButton", &Make<CHelpButton>);
    RegisterControlClass(L"UpgradeButton", &Make<UpgradeButton>);
    RegisterControlClass(L"DownloadButton", &Make<DownloadButton>);
    // MText's constructor takes no enabled flag, so a.enabled is not used.
    RegisterControlClass(L"MText", [](const ControlArgs& a) -> MControl* {
        return new MText(a.parent, a.id, a.rect, a.text ? a.text : L"", a.visible);
    });
    // These constructors take no title, so a.text is ignored, as with MakeUntitled.
    RegisterControlClass(L"MSlider", [](const ControlArgs& a) -> MControl* {
        return new MSlider(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"CArea", [](const ControlArgs& a) -> MControl* {
        return new CArea(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"MPicture", [](const ControlArgs& a) -> MControl* {
        return new MPicture(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"CGifPicture", [](const ControlArgs& a) -> MControl* {
        return new CGifPicture(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    // MEdit takes a title; a null text becomes an empty string.
    RegisterControlClass(L"MEdit", [](const ControlArgs& a) -> MControl* {
        return new MEdit(a.parent, a.id, a.rect, a.text ? a.text : L"", a.visible, a.enabled);
    });
    RegisterControlClass(L"MTabCtrl", [](const ControlArgs& a) -> MControl* {
        return new MTabCtrl(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"MTabLayout", [](const ControlArgs& a) -> MControl* {
        return new MTabLayout(a.parent, a.id, a.rect, a.visible, a.enabled);
    });
    RegisterControlClass(L"MProgress", &MakeUntitled<MProgress>);
    RegisterControlClass(L"MLevelCtrl", &MakeUntitled<MLevelCtrl>);
    RegisterControlClass(L"MSpinButton", &MakeUntitled<MSpinButton>);
    RegisterControlClass(L"CSliderPicture", &MakeUntitled<CSliderPicture>);
    RegisterControlClass(L"CPhotoFrame", &MakeUntitled<CPhotoFrame>);
    // The list control classes register through their own function, after all of the above.
    RegisterListClasses();
    // The value is never read; only the call matters.
    return true;
}();

} // namespace
} // namespace TarnUI
