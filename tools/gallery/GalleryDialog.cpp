/*
 * Builds a dialog that lays out instances of the TarnUI controls side by side, mostly in fixed
 * visual states such as hover, pressed, checked or disabled. InitUI sets the typeface and then
 * runs the section builders in order; each one places its controls at hard-coded rectangles, and
 * most ids come from the shared m_nextId counter. Controls with a factory name go through Make,
 * which creates them via the manager and counts them in m_count. Controls without a factory name,
 * or that must sit inside a panel, are created directly and counted by hand. Hover and Press fake
 * mouse input at a control's centre, so states can be shown without a user.
 */
#include "tools/gallery/GalleryDialog.h"

#include "tarnui/controls/BatteryCtrl.h"
#include "tarnui/controls/CArea.h"
#include "tarnui/controls/CColorSelect.h"
#include "tarnui/controls/CDeviceCtrl.h"
#include "tarnui/controls/CRecordList.h"
#include "tarnui/controls/CirclePalette.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/controls/DPIControl.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MListBox.h"
#include "tarnui/controls/MPalette.h"
#include "tarnui/controls/CCheckButton.h"
#include "tarnui/controls/CColorButton.h"
#include "tarnui/controls/CGifPicture.h"
#include "tarnui/controls/CHelpButton.h"
#include "tarnui/controls/CIconButton.h"
#include "tarnui/controls/CImageButton.h"
#include "tarnui/controls/CPhotoFrame.h"
#include "tarnui/controls/CRadioButton.h"
#include "tarnui/controls/CSliderPicture.h"
#include "tarnui/controls/CSwitchButton.h"
#include "tarnui/controls/CTextArea.h"
#include "tarnui/controls/CTextButton.h"
#include "tarnui/controls/CTimerButton.h"
#include "tarnui/controls/DownloadButton.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/controls/MLevelCtrl.h"
#include "tarnui/controls/MPicture.h"
#include "tarnui/controls/MProgress.h"
#include "tarnui/controls/MSlider.h"
#include "tarnui/controls/MSpinButton.h"
#include "tarnui/controls/MTabCtrl.h"
#include "tarnui/controls/MText.h"
#include "tarnui/controls/UpgradeButton.h"
#include "tarnui/core/MScroll.h"
#include "tarnui/core/Manager.h"

namespace corvane::gallery {

using namespace TarnUI;
using tarn::RGB;
namespace gp = tarn::gp;

namespace {
// Opaque light grey, used for label text on the dark background.
constexpr gp::ARGB kLabel = 0xFFC8C8C8;
} // namespace

GalleryDialog::GalleryDialog()
{
    // The same dark colour is passed for both arguments.
    m_manager.SetBackColor(RGB(0x20, 0x22, 0x28), RGB(0x20, 0x22, 0x28));
}

MControl* GalleryDialog::Make(const wchar_t* className, int x, int y, int w, int h, const wchar_t* text)
{
    // m_nextId advances even when the factory returns null; only a control that was actually
    // created is counted.
    MControl* c = m_manager.CreateControl(this, className, m_nextId++, CRect(x, y, x + w, y + h), text);
    if (c)
        ++m_count;
    return c;
}

void GalleryDialog::Hover(MControl* control)
{
    // Moves the mouse onto the control's centre so that it draws its hover look.
    const CRect r = control->GetRect();
    control->OnControlMouseMove(0, r.CenterPoint());
}

void GalleryDialog::Press(MControl* control)
{
    // Hovers first, then sends a button-down with no matching button-up, so the control stays in
    // its pressed look.
    Hover(control);
    control->OnControlLButtonDown(0, control->GetRect().CenterPoint());
}

void GalleryDialog::InitUI(CRect)
{
    // The library's own typeface, so the picture is the same wherever it is drawn.
    m_manager.AddTempFont(Manager::GetFontName().GetString(), 106u);
    // The sections only add controls. Their order decides which ids they draw from the shared
    // counter.
    Buttons();
    ChecksAndSwitches();
    Texts();
    Numbers();
    ScrollingAndTabs();
    Pictures();
    ListsAndPickers();
}

void GalleryDialog::Buttons()
{
    // Each family in a row: normal, hover, pressed, disabled.
    for (int state = 0; state < 4; ++state) {
        // Columns are 95 pixels apart: state 0 sits at x=20 and state 3 at x=305.
        const int x = 20 + state * 95;
        auto* push = static_cast<MButton*>(Make(L"MButton", x, 20, 85, 30, L"Apply"));
        push->SetImage(L"btn_apply.png", 4);
        auto* image = static_cast<CImageButton*>(Make(L"CImageButton", x, 60, 30, 30));
        image->SetImage(L"main_sysbtn_close.png", 4);
        auto* text = static_cast<CTextButton*>(Make(L"CTextButton", x + 35, 60, 50, 30, L"Text"));
        text->SetAlignment(1, 4);
        auto* icon = static_cast<CIconButton*>(Make(L"CIconButton", x, 100, 40, 40));
        icon->SetImage(L"btn_apply.png", 4);
        icon->SetIconImage(L"icon/icon_keyboard.png", 1);
        for (MControl* c : {static_cast<MControl*>(push), static_cast<MControl*>(image),
                            static_cast<MControl*>(text), static_cast<MControl*>(icon)}) {
            // State 0 is left as created; 1 hovers, 2 presses, 3 disables.
            if (state == 1)
                Hover(c);
            else if (state == 2)
                Press(c);
            else if (state == 3)
                c->SetEnabled(0);
        }
    }
    auto* timed = static_cast<CTimerButton*>(Make(L"CTimerButton", 400, 20, 85, 30, L"Timed"));
    timed->SetImage(L"btn_apply.png", 4);
    auto* help = static_cast<CHelpButton*>(Make(L"CHelpButton", 495, 25, 20, 20, L"A help balloon"));
    help->SetImage(L"icon/icon_config.png", 1);
    // The upgrade and download buttons live only in panels.
    auto* panel = new MPanel(this, m_nextId++, CRect(400, 60, 600, 140));
    panel->SetManager(&m_manager);
    m_manager.AddControl(1, panel);
    auto* upgrade = static_cast<UpgradeButton*>(panel->CreateControl(L"UpgradeButton", 1000, CRect(400, 60, 485, 90),
                                                                     L"Upgrade"));
    upgrade->SetImage(L"btn_apply.png", 4);
    upgrade->SetUpgradeStatus(1);
    auto* download = static_cast<DownloadButton*>(
        panel->CreateControl(L"DownloadButton", 1001, CRect(400, 100, 485, 130), L"Download"));
    download->SetImage(L"btn_apply.png", 4);
    download->SetDownloadProcess(42);
    m_count += 3;
}

void GalleryDialog::ChecksAndSwitches()
{
    // Column titles; the loop index also picks the state applied to that column.
    const wchar_t* titles[] = {L"Off", L"On", L"Hover", L"Disabled"};
    for (int i = 0; i < 4; ++i) {
        const int x = 20 + i * 95;
        auto* check = static_cast<CCheckButton*>(Make(L"CCheckButton", x, 150, 90, 20, titles[i]));
        check->SetImage(L"btn_checkbox.png", 8);
        auto* radio = static_cast<CRadioButton*>(Make(L"CRadioButton", x, 175, 90, 20, titles[i]));
        radio->SetImage(L"btn_radiobox.png", 8);
        // The disabled column's radio button is in its own group, "apart", separate from the three
        // in "gallery".
        radio->SetGroupName(i < 3 ? L"gallery" : L"apart");
        auto* colour = static_cast<CColorButton*>(Make(L"CColorButton", x, 200, 30, 30));
        colour->SetGroupName(L"colours");
        // Column i takes its colour from a four-entry array: red, green, blue and yellow for i = 0
        // to 3.
        colour->SetColor(std::array<tarn::COLORREF, 4>{RGB(230, 40, 40), RGB(40, 200, 80), RGB(40, 90, 230),
                                                       RGB(240, 200, 0)}[static_cast<size_t>(i)]);
        auto* on = static_cast<CSwitchButton*>(Make(L"CSwitchButton", x + 40, 200, 40, 30));
        on->SetImage(L"btn_direction_right.png", L"btn_direction_left.png", 8);
        // Column 1 checks all four controls, and column 2 hovers them. Column 3 checks only the
        // box, shows the colour border and disables all four. Column 0 stays as created.
        if (i == 1) {
            check->SetCheck(1);
            radio->SetCheck(1);
            colour->SetCheck(1);
            on->SetCheck(1);
        } else if (i == 2) {
            for (MControl* c : {static_cast<MControl*>(check), static_cast<MControl*>(radio),
                                static_cast<MControl*>(colour), static_cast<MControl*>(on)})
                Hover(c);
        } else if (i == 3) {
            check->SetCheck(1);
            colour->SetVisibleBorder(true);
            for (MControl* c : {static_cast<MControl*>(check), static_cast<MControl*>(radio),
                                static_cast<MControl*>(colour), static_cast<MControl*>(on)})
                c->SetEnabled(0);
        }
    }
}

void GalleryDialog::Texts()
{
    auto* plain = static_cast<MText*>(Make(L"MText", 20, 245, 180, 20, L"A plain label"));
    plain->SetTextColor(gp::Color(kLabel));
    auto* marked = static_cast<MText*>(Make(L"MText", 210, 245, 180, 20, L"Key: Fn+F1"));
    marked->SetTextColor(gp::Color(kLabel));
    // The marked part is a substring of the label's own text.
    marked->SetMarkText(L"Fn+F1");
    auto* shadow = static_cast<MText*>(Make(L"MText", 20, 270, 180, 20, L"With a shadow"));
    shadow->SetTextColor(gp::Color(0xFFFFFFFF));
    shadow->EnableShadow(1);
    auto* filled = static_cast<MText*>(Make(L"MText", 210, 270, 180, 20, L"On a background"));
    filled->SetAlignment(1, 4);
    filled->EnableTextBack(1, gp::Color(0xFF305070));
    // Not a factory name: made and added by hand.
    auto* area = new CTextArea(this, m_nextId++, CRect(400, 245, 580, 290), L"A text area");
    area->SetManager(&m_manager);
    // Counted by hand, because it bypasses Make.
    m_manager.AddControl(1, area);
    ++m_count;
    area->SetFrame(1, gp::Color(0xFF808080), 0);
    area->SetTextColor(gp::Color(0xFF202020));

    // Edit i takes tips[i]: edit 0 shows a tip, 1 typed text, 2 a password field with text, and 3
    // is disabled. Edits 1 and 2 get an empty tip.
    const wchar_t* tips[] = {L"A tip in grey", L"", L"", L"Disabled"};
    for (int i = 0; i < 4; ++i) {
        auto* edit = static_cast<MEdit*>(Make(L"MEdit", 20 + i * 145, 300, 135, 34, tips[i]));
        edit->SetImage(L"img_edit.png", 4);
        if (i == 1)
            edit->SetTitle(L"Typed text");
        if (i == 2) {
            edit->EnablePassWord(1);
            edit->SetTitle(L"secret");
        }
        if (i == 3)
            edit->SetEnabled(0);
    }
}

void GalleryDialog::Numbers()
{
    auto* slider = static_cast<MSlider*>(Make(L"MSlider", 20, 345, 240, 56));
    slider->SetImage(L"img_slider.png", 1);
    slider->SetThumbImage(L"img_slider_thumb.png");
    slider->SetTitle(L"Speed ");
    slider->SetProgress(6);
    auto* empty = static_cast<MSlider*>(Make(L"MSlider", 270, 345, 160, 56));
    empty->SetImage(L"img_slider.png", 1);
    empty->SetThumbImage(L"img_slider_thumb.png");
    empty->SetMaxProgress(0); // no range: no thumb, no fill
    empty->SetTitle(L"Empty ");
    auto* progress = static_cast<MProgress*>(Make(L"MProgress", 440, 350, 160, 16));
    progress->EnableShowText(1);
    progress->SetProgress(60);
    auto* level = static_cast<MLevelCtrl*>(Make(L"MLevelCtrl", 440, 372, 160, 20));
    // Range 0 to 7, showing level 3.
    level->SetRangeValue(0, 7);
    level->SetLevel(3);
    auto* spin = static_cast<MSpinButton*>(Make(L"MSpinButton", 610, 345, 70, 30));
    spin->SetTextColor(gp::Color(kLabel));
    spin->SetCurValue(42);
}

void GalleryDialog::ScrollingAndTabs()
{
    // The scroll bars are created directly and registered by hand. Each gets the same scroll info
    // and is counted one by one.
    auto* vertical = new CScrollVertical(this, m_nextId++, CRect(620, 20, 627, 220));
    auto* horizontal = new CScrollHorizontal(this, m_nextId++, CRect(640, 213, 780, 220));
    for (MScroll* bar : {static_cast<MScroll*>(vertical), static_cast<MScroll*>(horizontal)}) {
        bar->SetManager(&m_manager);
        m_manager.AddControl(1, bar);
        bar->SetScrollInfo(1000, 300, 250, 10);
        ++m_count;
    }

    auto* tabs = static_cast<MTabCtrl*>(Make(L"MTabCtrl", 640, 20, 150, 190));
    tabs->SetTabType(TAB_COLUMN);
    tabs->SetTabCtrlWidth(60);
    tabs->SetTabCtrlHeight(60);
    const wchar_t* icons[] = {L"icon/tab_home.png", L"icon/tab_light.png", L"icon/tab_config.png"};
    for (unsigned i = 0; i < 3; ++i) {
        // The tab control makes each page with id 2000+i. Each page gets a label with id 2100+i,
        // placed 60 pixels lower per page (y 30 to 50, 90 to 110, 150 to 170). Neither pages nor
        // labels are counted in m_count.
        MControl* page = tabs->CreatePanel(L"MTabLayout", 2000 + i, CRect(705, 20, 790, 210));
        auto* text = static_cast<MText*>(static_cast<MPanel*>(page)->CreateControl(
            L"MText", 2100 + i, CRect(705, 30 + static_cast<int>(i) * 60, 790, 50 + static_cast<int>(i) * 60),
            (std::wstring(L"Page ") + std::to_wstring(i + 1)).c_str()));
        static_cast<MText*>(text)->SetTextColor(gp::Color(kLabel));
        tabs->InsertItem(i, L"", icons[i], page);
    }
    // Selects the second tab.
    tabs->SetSelectItem(1);
}

void GalleryDialog::Pictures()
{
    auto* veil = static_cast<CArea*>(Make(L"CArea", 20, 415, 180, 80));
    veil->SetTransparent(0, 100, RGB(0x11, 0xA9, 0xFD));
    auto* solid = static_cast<CArea*>(Make(L"CArea", 210, 415, 80, 80));
    solid->SetTransparent(0, 0, RGB(0x60, 0x40, 0x90));
    solid->SetFrame(1, gp::Color(0xFFFFFFFF), 0);
    auto* logo = static_cast<MPicture*>(Make(L"MPicture", 300, 415, 120, 80));
    logo->SetImage(L"logo/logo.png", 1);
    logo->SetShowMode(SHOW_STRETCH, 0);
    auto* gif = static_cast<CGifPicture*>(Make(L"CGifPicture", 430, 415, 64, 64));
    gif->SetImage(L"loading.gif", 1);
    auto* sliding = static_cast<CSliderPicture*>(Make(L"CSliderPicture", 500, 415, 120, 40));
    sliding->SetImage(L"btn_colorful.png", 1);
    sliding->SetShowMode(SHOW_STRETCH, 0);
    auto* photo = static_cast<CPhotoFrame*>(Make(L"CPhotoFrame", 630, 415, 90, 80));
    photo->SetImage(L"logo/logo.png", 1);
    photo->SetShowMode(SHOW_STRETCH, 0);
    photo->SetPhotoFrame(L"img_edit.png", 4, 4);
}

void GalleryDialog::ListsAndPickers()
{
    auto* combo = static_cast<MComboBox*>(Make(L"MComboBox", 810, 20, 190, 30));
    combo->SetImage(L"img_combobox.png", 4);
    for (const wchar_t* text : {L"Static", L"Breathing", L"Wave"})
        combo->AddItem(text);
    // Three entries, with the second one selected.
    combo->SetCurSel(1);

    auto* devices = static_cast<CDeviceCtrl*>(Make(L"CDeviceCtrl", 810, 100, 190, 90));
    devices->SetImage(L"img_device_state.png", 2);
    // Two devices with type numbers 201 and 120; afterwards only 201 gets state 1.
    devices->AddDevice(L"K201", 0, 0, 201, true);
    devices->AddDevice(L"K120", 0, 0, 120, true);
    devices->SetDeviceState(201, 1);
    // Two batteries stacked 22 pixels apart: 80 not charging, then 35 charging.
    for (int charging = 0; charging < 2; ++charging) {
        auto* battery = static_cast<BatteryCtrl*>(Make(L"BatteryCtrl", 810, 200 + charging * 22, 60, 20));
        battery->SetImage(L"icon//icon_battery_bkg.png", 1);
        battery->SetBatteryIcon(L"icon//icon_batteryvalue.png", L"icon//icon_charge.png");
        battery->SetBatteryInfo(charging ? 35 : 80, charging);
    }
    for (int i = 0; i < 2; ++i) {
        // Made by hand: 800 in red unchecked, then 1600 in blue checked, both in group "DPI", each
        // counted by hand.
        auto* dpi = new DPIControl(this, m_nextId++, CRect(880 + i * 55, 195, 930 + i * 55, 225));
        dpi->SetManager(&m_manager);
        m_manager.AddControl(1, dpi);
        dpi->SetGroupName(L"DPI");
        dpi->SetDPIValue(800 * (i + 1));
        dpi->SetColor(i ? RGB(0x20, 0x80, 0xF0) : RGB(0xF0, 0x40, 0x30));
        dpi->SetCheck(i);
        ++m_count;
    }

    auto* wheel = static_cast<CirclePalette*>(Make(L"CirclePalette", 1030, 20, 140, 140));
    wheel->SetImage(L"img_circlepalette.png", 1);
    auto* palette = static_cast<MPalette*>(Make(L"MPalette", 1010, 170, 180, 110));
    palette->SetPalletHeight(80);
    palette->SetSelectColor(RGB(0xF0, 0x80, 0x20));
    // Created, cast and set to colour index 0 in one statement.
    static_cast<CColorSelect*>(Make(L"CColorSelect", 1010, 290, 180, 20))->SetColorIndex(0);

    auto* names = static_cast<MListBox*>(Make(L"MListBox", 1010, 320, 180, 120));
    for (const wchar_t* text : {L"Macro 1", L"Macro 2", L"Macro 3"})
        names->AddString(text, 0);
    names->SetCurSel(0);

    // The program's lists live inside panels.
    auto* page = static_cast<MPanel*>(Make(L"MTabLayout", 880, 240, 120, 200));
    // Lists made through a panel take ids from m_nextId but are not counted by Make, hence the +=
    // 2 at the end.
    auto* profiles = static_cast<DListBox*>(page->CreateControl(L"DListBox", m_nextId++, CRect(880, 240, 1000, 440)));
    profiles->SetImage(L"icon//icon_circle.png", 2);
    for (const wchar_t* text : {L"Profile 1", L"Profile 2", L"Gaming", L"Office", L"Night", L"Travel", L"Work"})
        profiles->AddString(text, 0);
    // Selects the fourth of the seven entries.
    profiles->SetCurSel(3);
    auto* events = static_cast<MPanel*>(Make(L"MTabLayout", 770, 450, 420, 140));
    auto* record = static_cast<CRecordList*>(events->CreateControl(L"CRecordList", m_nextId++, CRect(770, 450, 1190, 590)));
    // Three record rows, with the second one selected.
    record->AddString(L"A", 2, 4, 10);
    record->AddString(L"A", 3, 4, 120);
    record->AddString(L"Ctrl", 2, 224, 35);
    record->SetCurSel(1);
    m_count += 2;
}

} // namespace corvane::gallery
