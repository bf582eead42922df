/*
 * Creates every control of the main window and its page containers, and positions them all from
 * the window's client size. Build runs the builders in a fixed order: the header on the window,
 * the home container, then the tab bar, which creates the other page containers, and then each
 * page. Each page puts its controls into its container by id through Make, so a missing container
 * leaves that page's controls absent without an error. Labels and buttons given a text number are
 * recorded in m_titles and m_tips, and ApplyTexts uses these to retitle them after a language
 * change. Layout can run on every resize; it only moves controls that Find returns.
 */
#include "app/MainWindowPages.h"

#include "app/Language.h"
#include "app/MainWindowIds.h"
#include "app/SkinPictures.h"
#include "tarnui/controls/CArea.h"
#include "tarnui/controls/CCheckButton.h"
#include "tarnui/controls/CColorButton.h"
#include "tarnui/controls/CImageButton.h"
#include "tarnui/controls/CRadioButton.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MPicture.h"
#include "tarnui/controls/MTabCtrl.h"
#include "tarnui/controls/MText.h"
#include "tarnui/keyboard/KeyboardCtrl.h"
#include "tarnui/windows/MDialog.h"

#include <array>

namespace corvane {

using TarnUI::CRect;
using TarnUI::MControl;

// Each entry holds the item id given to InsertItem, the title's text number, the tab icon, the
// page container's id and a further icon file. The home entry has no further icon, and BuildTabs
// does not make its container.
const MainWindowPages::Tab MainWindowPages::Tabs[5] = {
    {0, TextNumber::TabHome, L"icon/tab_home.png", MainId::HomePage, nullptr},
    {1, TextNumber::TabCustomKeys, L"icon/tab_customkey.png", MainId::KeyPage, L"icon/icon_keyboard.png"},
    {2, TextNumber::TabMacros, L"icon/tab_macro.png", MainId::MacroPage, L"icon/icon_macro.png"},
    {3, TextNumber::TabLighting, L"icon/tab_light.png", MainId::LightPage, L"icon/icon_lightmode.png"},
    {5, TextNumber::TabSettings, L"icon/tab_config.png", MainId::SettingsPage, L"icon/icon_config.png"},
};

namespace {

// These are alignment flags for SetAlignment. Label passes its align argument first and always
// passes VCentre second.
constexpr unsigned Centre = 1;
constexpr unsigned VCentre = 4;
// These are text colours handed to tarn::gp::Color for labels and buttons.
constexpr uint32_t Grey = 0xFFC8C8C8;
constexpr uint32_t White = 0xFFFFFFFF;

// The two preset colour rows of the lighting page, 0x00BBGGRR.
constexpr std::array<tarn::COLORREF, 8> FirstRow = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000,
                                                    0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr std::array<tarn::COLORREF, 8> SecondRow = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000,
                                                     0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

// A row of controls from `left`, `width` wide each with `gap` between them.
CRect Cell(int left, int top, int width, int height, int index, int gap)
{
    // For example, Cell(112, 420, 32, 32, 2, 6) gives x = 112 + 2 * 38 = 188, so the rectangle is
    // (188, 420)-(220, 452).
    const int x = left + index * (width + gap);
    return CRect(x, top, x + width, top + height);
}

} // namespace

MControl* MainWindowPages::Find(unsigned id)
{
    // The page builders and Layout also reach controls inside the page containers through this
    // lookup.
    return m_dialog.GetControl(id);
}

TarnUI::MTabCtrl* MainWindowPages::TabBar()
{
    // The result is null if the bar was never created or has another class.
    return dynamic_cast<TarnUI::MTabCtrl*>(Find(MainId::TabBar));
}

MControl* MainWindowPages::Make(unsigned page, const wchar_t* cls, unsigned id, const tarn::CString& text, bool visible)
{
    // Page 0 means the dialog itself. Any other page is the id of an MPanel container. Every
    // control starts with an empty rectangle, and Layout gives it its real place later.
    if (page == 0)
        return m_dialog.CreateControl(cls, id, CRect(), text.GetString(), visible ? 1 : 0);
    auto* container = dynamic_cast<TarnUI::MPanel*>(Find(page));
    // The result is null when the container is missing or is not an MPanel. Every builder checks
    // for that and skips the control's setup.
    return container ? container->CreateControl(cls, id, CRect(), text.GetString(), visible ? 1 : 0) : nullptr;
}

void MainWindowPages::Picture(unsigned page, unsigned id, const wchar_t* file, int frames, bool visible)
{
    // frames is the number of frames the image file holds. It defaults to 1 for still pictures.
    if (auto* p = dynamic_cast<TarnUI::MControlFont*>(Make(page, L"MPicture", id, {}, visible)))
        p->SetImage(file, frames);
}

tarn::CString MainWindowPages::Resolve(const Caption& caption) const
{
    // A non-zero number takes precedence over the literal. A number of 0 marks the caption as
    // literal text.
    return caption.number != 0 ? m_texts(caption.number) : caption.literal;
}

void MainWindowPages::ApplyTexts()
{
    // Only captions given by number were recorded, so literal texts keep what they were built
    // with. Entries whose control is now missing or has another class are skipped.
    for (const auto& [id, number] : m_titles) {
        if (auto* control = dynamic_cast<TarnUI::MControlFont*>(Find(id)))
            control->SetTitle(m_texts(number).GetString());
    }
    for (const auto& [id, number] : m_tips) {
        if (MControl* control = Find(id))
            control->SetTooltip(m_texts(number).GetString());
    }
}

void MainWindowPages::Label(unsigned page, unsigned id, const Caption& text, uint32_t colour, unsigned align)
{
    // The number is recorded before the control is made, so the entry stays even if creation
    // fails. ApplyTexts then finds nothing for it and moves on.
    if (text.number != 0)
        m_titles.emplace_back(id, text.number);
    if (auto* t = dynamic_cast<TarnUI::MText*>(Make(page, L"MText", id, Resolve(text)))) {
        t->SetTextColor(tarn::gp::Color(colour));
        t->SetAlignment(align, VCentre);
    }
}

void MainWindowPages::Button(unsigned page, const wchar_t* cls, unsigned id, const wchar_t* file, int frames,
                             const Caption& text, const Caption& tip)
{
    if (text.number != 0)
        m_titles.emplace_back(id, text.number);
    if (tip.number != 0)
        m_tips.emplace_back(id, tip.number);
    // Every button gets white text. A tooltip is set only when it resolves to non-empty text, so
    // an empty literal tip leaves the button without one.
    if (auto* b = dynamic_cast<TarnUI::MControlFont*>(Make(page, cls, id, Resolve(text)))) {
        if (file)
            b->SetImage(file, frames);
        b->SetTextColor(tarn::gp::Color(White));
        const tarn::CString tipText = Resolve(tip);
        if (!tipText.IsEmpty())
            b->SetTooltip(tipText.GetString());
    }
}

void MainWindowPages::Area(unsigned page, unsigned id, bool visible)
{
    if (auto* a = dynamic_cast<TarnUI::CArea*>(Make(page, L"CArea", id, {}, visible))) {
        a->SetTransparent(30, 30, 0x000000);
        // A backdrop made after the controls on it would take their clicks.
        a->SetRresponse(0);
    }
}

void MainWindowPages::Build(int closeTip, int language, bool autostart)
{
    // The home container has to exist before BuildTabs, and the other containers only exist after
    // it. Running a page builder earlier would make Make find no container and create nothing.
    BuildHeader(closeTip);
    // The home container is made on the window itself rather than by the tab bar. This keeps it
    // visible while the bar is hidden.
    Make(0, L"MTabLayout", MainId::HomePage);
    BuildTabs();
    BuildHome();
    BuildKeyPage();
    BuildMacroPage();
    BuildLightPage();
    BuildSettingsPage(language, autostart);
}

void MainWindowPages::BuildHeader(int closeTip)
{
    using namespace MainId;
    const auto skin = [](ProgramPicture p) { return Skin(p); };
    Picture(0, Background, skin(ProgramPicture::MainBackground).name);
    // The four one-pixel frame edges are plain areas. Layout gives them their widths.
    for (unsigned id : {FrameLeft, FrameTop, FrameRight, FrameBottom}) {
        if (auto* a = dynamic_cast<TarnUI::CArea*>(Make(0, L"CArea", id)))
            a->SetTransparent(50, 50, 0xC8C8C8);
    }
    Area(0, Backdrop, false);
    Picture(0, MainId::Caption, skin(ProgramPicture::Caption).name);
    Picture(0, Logo, skin(ProgramPicture::Logo).name);
    Label(0, ProductTitle, L"VEXMOOR", Grey, Centre);
    Label(0, PageTitle, L"", White);
    // Like the battery and the link picture, the page icon is created hidden. It starts with the
    // logo picture.
    Picture(0, PageIcon, skin(ProgramPicture::Logo).name, 1, false);
    if (auto* battery = dynamic_cast<TarnUI::MControlFont*>(Make(0, L"BatteryCtrl", Battery, {}, false)))
        battery->SetImage(skin(ProgramPicture::BatteryOutline).name, 1);
    Picture(0, LinkPicture, skin(ProgramPicture::ModeUsb).name, 1, false);
    // closeTip is a text number chosen by the caller. The three header tips are resolved here and
    // passed in as literal text.
    Button(0, L"CImageButton", CloseButton, skin(ProgramPicture::CloseButton).name, skin(ProgramPicture::CloseButton).frames,
           L"", m_texts(closeTip));
    Button(0, L"CImageButton", MinimiseButton, skin(ProgramPicture::MinimiseButton).name,
           skin(ProgramPicture::MinimiseButton).frames, L"", m_texts(TextNumber::Minimise));
    Button(0, L"CImageButton", WebsiteButton, skin(ProgramPicture::WebsiteButton).name,
           skin(ProgramPicture::WebsiteButton).frames, L"", m_texts(TextNumber::Website));
}

void MainWindowPages::BuildTabs()
{
    Area(0, MainId::Sidebar, false);
    // The bar is created hidden. If it is missing, no page container other than home is made, and
    // the page builders then create nothing.
    auto* tabs = dynamic_cast<TarnUI::MTabCtrl*>(Make(0, L"MTabCtrl", MainId::TabBar, {}, false));
    if (!tabs)
        return;
    tabs->SetTabType(TarnUI::TAB_COLUMN);
    tabs->SetTabCtrlWidth(78);
    tabs->SetItemHeight(80, 80, 0);
    tabs->SetTopBottomPading(10, 10);
    tabs->SetTextColor(tarn::gp::Color(White));
    // The strip draws the page of its selected tab. The home page stays the window's own: it
    // shows while the tab bar is hidden, which hides the pages the bar owns.
    for (const Tab& tab : Tabs) {
        // Each other tab's container is created by the bar, with the id from the table, so that
        // Make can find it by that id.
        MControl* page = tab.page == MainId::HomePage ? nullptr : tabs->CreatePanel(L"MTabLayout", tab.page, CRect());
        tabs->InsertItem(tab.item, m_texts(tab.title).GetString(), tab.icon, page);
    }
    // Item 0 is the home tab, so the window opens on the home page.
    tabs->SetSelectItem(0);
}

void MainWindowPages::BuildHome()
{
    using namespace MainId;
    // The connection text starts as the not-connected text, resolved now.
    Label(HomePage, ConnectionText, m_texts(TextNumber::NotConnected), White, Centre);
    if (auto* list = dynamic_cast<TarnUI::MControlFont*>(Make(HomePage, L"CDeviceCtrl", DeviceList)))
        list->SetImage(Skin(ProgramPicture::DeviceState).name, Skin(ProgramPicture::DeviceState).frames);
    Label(HomePage, Copyright, L"", Grey, Centre);
    Label(HomePage, Version, L"", Grey);
}

void MainWindowPages::BuildKeyPage()
{
    constexpr unsigned P = MainId::KeyPage;
    Area(P, 59);
    const struct {
        unsigned id;
        ProgramPicture picture;
        int tip;
    } buttons[] = {{60, ProgramPicture::ProfileAdd, 28},    {61, ProgramPicture::ProfileDelete, 30},
                   {62, ProgramPicture::ProfileRename, 29}, {63, ProgramPicture::ProfileImport, 26},
                   {64, ProgramPicture::ProfileExport, 27}};
    for (const auto& b : buttons)
        Button(P, L"CImageButton", b.id, Skin(b.picture).name, Skin(b.picture).frames, L"", b.tip);
    Area(P, 65);
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Make(P, L"DListBox", 66))) {
        list->SetEditImage(Skin(ProgramPicture::EditFrame).name, Skin(ProgramPicture::EditFrame).frames);
        list->SetImage(Skin(ProgramPicture::ListBullet).name, Skin(ProgramPicture::ListBullet).frames);
        list->EnableShowEdit(1);
    }
    if (auto* keys = dynamic_cast<TarnUI::KeyboardCtrl*>(Make(P, L"KeyboardCtrl", 67))) {
        keys->SetKeyboardCtrlMode(101);
        keys->EnableKBTips(true);
    }
    if (auto* picker = dynamic_cast<TarnUI::MControlFont*>(Make(P, L"KeyFuncControl", 69)))
        picker->SetImage(Skin(ProgramPicture::KeyFunctionButtons).name, Skin(ProgramPicture::KeyFunctionButtons).frames);
}

void MainWindowPages::BuildMacroPage()
{
    constexpr unsigned P = MainId::MacroPage;
    const auto apply = Skin(ProgramPicture::ApplyButton);
    Area(P, 196);
    // An integer caption is a text number, so this label is retitled when the language changes.
    Label(P, 197, 300);
    if (auto* list = dynamic_cast<TarnUI::DListBox*>(Make(P, L"DListBox", 198))) {
        list->SetImage(Skin(ProgramPicture::ListBullet).name, Skin(ProgramPicture::ListBullet).frames);
        list->SetEditImage(Skin(ProgramPicture::EditFrame).name, Skin(ProgramPicture::EditFrame).frames);
        list->EnableShowEdit(1);
    }
    Label(P, 199, 301);
    Make(P, L"MComboBox", 200);
    // This array and the ones below are indexed by id minus the first id of their loop. Widening
    // an id range without lengthening its array would read past its end.
    const int radioTexts[] = {304, 305, 306};
    for (unsigned id = 201; id <= 203; ++id) {
        Button(P, L"CRadioButton", id, Skin(ProgramPicture::RadioBox).name, Skin(ProgramPicture::RadioBox).frames,
               radioTexts[id - 201]);
        if (auto* radio = dynamic_cast<TarnUI::CRadioButton*>(Find(id)))
            radio->SetGroupName(L"MACRO_EVENT");
    }
    Make(P, L"MEdit", 204);
    Make(P, L"MEdit", 205);
    Make(P, L"MComboBox", 206);
    // There are seven captions for ids 207 to 213. Id 207 sits beside the editor and the other six
    // under the macro list, as Layout shows.
    const int buttonTexts[] = {310, 311, 312, 325, 326, 327, 329};
    for (unsigned id = 207; id <= 213; ++id)
        Button(P, L"MButton", id, apply.name, apply.frames, buttonTexts[id - 207]);
    Make(P, L"MEdit", 214);
    Label(P, 215, 316);
    const int modeTexts[] = {318, 319, 320};
    for (unsigned id = 216; id <= 218; ++id)
        Button(P, L"CRadioButton", id, Skin(ProgramPicture::RadioBox).name, Skin(ProgramPicture::RadioBox).frames,
               modeTexts[id - 216]);
    Make(P, L"MEdit", 219);
    Label(P, 220, 320);
    Button(P, L"MButton", 221, apply.name, apply.frames, 321);
    Button(P, L"MButton", 222, apply.name, apply.frames, 322);
    Area(P, 223);
    Label(P, 224, 323);
    // There are four pictures for ids 225 to 228. These buttons have no caption.
    const ProgramPicture recordButtons[] = {ProgramPicture::RecordTime, ProgramPicture::RecordUp, ProgramPicture::RecordDown,
                                            ProgramPicture::RecordDelete};
    for (unsigned id = 225; id <= 228; ++id)
        Button(P, L"CImageButton", id, Skin(recordButtons[id - 225]).name, Skin(recordButtons[id - 225]).frames, L"");
    Area(P, 229);
    Label(P, 230, 335);
    Label(P, 231, 336);
    Label(P, 232, 337);
    Make(P, L"CRecordList", 233);
    // 234 is the page's last id, which matches the 196 to 234 range that MacroPageRoutes claims.
    Button(P, L"MButton", 234, apply.name, apply.frames, 218);
}

void MainWindowPages::BuildLightPage()
{
    constexpr unsigned P = MainId::LightPage;
    const auto apply = Skin(ProgramPicture::ApplyButton);
    Area(P, 70);
    if (auto* modes = dynamic_cast<TarnUI::DListBox*>(Make(P, L"DListBox", 71)))
        modes->SetImage(Skin(ProgramPicture::ListBullet).name, Skin(ProgramPicture::ListBullet).frames);
    if (auto* keys = dynamic_cast<TarnUI::KeyboardCtrl*>(Make(P, L"KeyboardCtrl", 72)))
        keys->SetKeyboardCtrlMode(102);
    Area(P, 73);
    Label(P, 74, 82);
    Make(P, L"MSlider", 75);
    Label(P, 76, 83);
    Make(P, L"MSlider", 77);
    Label(P, 78, 85);
    const ProgramPicture directions[] = {ProgramPicture::DirectionLeft, ProgramPicture::DirectionRight,
                                         ProgramPicture::DirectionTop, ProgramPicture::DirectionBottom};
    for (unsigned id = 79; id <= 82; ++id)
        Button(P, L"CRadioButton", id, Skin(directions[id - 79]).name, Skin(directions[id - 79]).frames, L"");
    Label(P, 83, 89);
    // Entry i of FirstRow colours button 84 + i, so ids 84 to 91 take the first row.
    for (unsigned i = 0; i < 8; ++i) {
        if (auto* c = dynamic_cast<TarnUI::CColorButton*>(Make(P, L"CColorButton", 84 + i)))
            c->SetColor(FirstRow[i]);
    }
    // Button 84 also gets a picture drawn over its colour.
    if (auto* colourful = dynamic_cast<TarnUI::MControlFont*>(Find(84)))
        colourful->SetImage(Skin(ProgramPicture::Colourful).name, Skin(ProgramPicture::Colourful).frames);
    Label(P, 92, 91);
    for (unsigned i = 0; i < 8; ++i) {
        if (auto* c = dynamic_cast<TarnUI::CColorButton*>(Make(P, L"CColorButton", 93 + i)))
            c->SetColor(SecondRow[i]);
    }
    Make(P, L"MComboBox", 101);
    Button(P, L"MButton", 102, apply.name, apply.frames, 87);
    Make(P, L"CColorButton", 103);
    Button(P, L"CCheckButton", 104, Skin(ProgramPicture::CheckBox).name, Skin(ProgramPicture::CheckBox).frames, 90);
    Label(P, 105, 118);
    Area(P, 106);
    if (auto* palette = dynamic_cast<TarnUI::MControlFont*>(Make(P, L"CirclePalette", 107)))
        palette->SetImage(Skin(ProgramPicture::CirclePalette).name, 1);
    // Each pass makes a label, a slider and an edit box. For example, i = 1 gives label 109,
    // slider 112 and edit box 115, and Layout puts all three on one line.
    const int rgbTexts[] = {109, 110, 111};
    for (unsigned i = 0; i < 3; ++i) {
        Label(P, 108 + i, rgbTexts[i]);
        Make(P, L"MSlider", 111 + i);
        Make(P, L"MEdit", 114 + i);
    }
    // Nine colour buttons, 117 to 125, are made here; Layout lines them up in one row under the
    // colour picker.
    for (unsigned id = 117; id <= 125; ++id)
        Make(P, L"CColorButton", id);
    // The music picture's row (foreground, amplitude, background, its brightness), then the
    // level path's effect, sensitivity, rhythm and colour.
    Label(P, 126, 102);
    Make(P, L"MComboBox", 127);
    Label(P, 128, 104);
    Make(P, L"MSlider", 129);
    Label(P, 130, 103);
    Make(P, L"MComboBox", 131);
    Label(P, 132, 105);
    Make(P, L"MSlider", 133);
    Label(P, 134, 120);
    Make(P, L"MComboBox", 135);
    Label(P, 136, 106);
    Make(P, L"MSlider", 137);
    Label(P, 138, 122);
    Make(P, L"MComboBox", 139);
    Label(P, 140, 89);
    for (unsigned id = 141; id <= 147; ++id)
        Make(P, L"CColorButton", id);
    Label(P, 148, 117);
    // Ids 149 to 195 form rows of eight in Layout. Ids 156, 164, 172, 180 and 188 fall in the
    // eighth cell of rows 0 to 4, and those cells are labels instead of colour buttons.
    for (unsigned id = 149; id <= 195; ++id) {
        if (id == 156 || id == 164 || id == 172 || id == 180 || id == 188)
            Label(P, id, L"");
        else
            Make(P, L"CColorButton", id);
    }
}

void MainWindowPages::BuildSettingsPage(int language, bool autostart)
{
    using namespace MainId;
    constexpr unsigned P = SettingsPage;
    const auto apply = Skin(ProgramPicture::ApplyButton);
    Area(P, SettingsArea);
    Label(P, LanguageLabel, TextNumber::LanguageLabel);
    if (auto* combo = dynamic_cast<TarnUI::MComboBox*>(Make(P, L"MComboBox", LanguageCombo))) {
        combo->SetImage(Skin(ProgramPicture::ComboBox).name, Skin(ProgramPicture::ComboBox).frames);
        // Each item carries its Language value as data. SelectData picks the item by that value,
        // so the listing order does not matter.
        combo->AddItem(L"English", Language::English);
        combo->AddItem(L"T\u00fcrk\u00e7e", Language::Turkish);
        combo->SelectData(language);
    }
    Button(P, L"CCheckButton", AutostartCheck, Skin(ProgramPicture::CheckBox).name, Skin(ProgramPicture::CheckBox).frames,
           TextNumber::Autostart);
    // The check is set from the autostart argument once the button exists.
    if (auto* check = dynamic_cast<TarnUI::CCheckButton*>(Find(AutostartCheck)))
        check->SetCheck(autostart ? 1 : 0);
    Button(P, L"MButton", KeyResetButton, apply.name, apply.frames, TextNumber::KeyReset);
    Button(P, L"MButton", FactoryResetButton, apply.name, apply.frames, TextNumber::FactoryReset);
    Button(P, L"UpgradeButton", ProgramUpdateButton, apply.name, apply.frames, TextNumber::ProgramUpdate);
    Button(P, L"UpgradeButton", FirmwareUpdateButton, apply.name, apply.frames, TextNumber::FirmwareUpdate);
    // The firmware button is hidden right after it is created.
    if (MControl* firmware = Find(FirmwareUpdateButton))
        firmware->SetVisible(0, 0);
    Make(P, L"KeyboardCtrl", SettingsKeyboard);
}

void MainWindowPages::PlaceSettingsTab()
{
    TarnUI::MTabCtrl* tabs = TabBar();
    if (!tabs)
        return;
    // The items are refreshed first so that the bar's computed rectangles are current before the
    // settings tab's rectangle is overwritten. A hidden settings tab keeps its computed place.
    tabs->RefreshItems();
    // The settings tab sits at the bar's bottom edge.
    if (TarnUI::TabItemInfo* settings = tabs->GetItemInfo(MainTab::Settings); settings && settings->visible) {
        const CRect bar = tabs->GetRect();
        // With the bar at (1, 50)-(w - 1, 719), the tab covers (1, 613)-(79, 683).
        settings->rect = CRect(bar.left, bar.bottom - 106, bar.left + 78, bar.bottom - 36);
    }
}

void MainWindowPages::Place(unsigned id, CRect rect)
{
    if (MControl* c = Find(id))
        c->SetRect(rect);
}

void MainWindowPages::Layout(CRect client)
{
    using namespace MainId;
    // All rectangles here are in the window's client coordinates, including those of controls
    // inside page containers.
    const int w = client.Width();
    const int h = client.Height();
    Place(Background, CRect(0, 0, w, h));
    Place(FrameLeft, CRect(0, 0, 1, h));
    Place(FrameTop, CRect(0, 0, w, 1));
    Place(FrameRight, CRect(w - 1, 0, w, h));
    Place(FrameBottom, CRect(0, h - 1, w, h));
    Place(Backdrop, CRect(1, 50, 80, h - 1));
    Place(MainId::Caption, CRect(1, 1, w - 1, 50));
    Place(Logo, CRect(16, 10, 136, 40));
    // With w = 1280, the title spans (490, 10)-(790, 40).
    Place(ProductTitle, CRect((w - 300) / 2, 10, (w + 300) / 2, 40));
    Place(PageIcon, CRect(96, 15, 116, 35));
    Place(PageTitle, CRect(124, 10, 424, 40));
    Place(Battery, CRect(w - 250, 22, w - 214, 40));
    Place(LinkPicture, CRect(w - 204, 20, w - 184, 40));
    Place(CloseButton, CRect(w - 50, 20, w - 20, 50));
    Place(MinimiseButton, CRect(w - 100, 20, w - 70, 50));
    Place(WebsiteButton, CRect(w - 150, 20, w - 120, 50));
    Place(Sidebar, CRect(1, 50, 76, h - 1));
    // The strip's band is the bar at (1, 60)-(79, height - 10); its pages fill the rest.
    Place(MainId::TabBar, CRect(1, 50, w - 1, h - 1));
    // Ids 50 to 54 are the five page containers, and all share one rectangle.
    for (unsigned page = HomePage; page <= SettingsPage; ++page)
        Place(page, CRect(80, 50, w - 1, h - 1));
    // This must follow the tab bar's placement, because it reads the bar's rectangle.
    PlaceSettingsTab();

    // Home: the connection text above the device list, version and copyright at the foot.
    Place(ConnectionText, CRect((w - 372) / 2, 280, (w + 372) / 2, 318));
    // With w = 1280, the device list spans x 340 to 940.
    Place(DeviceList, CRect((w - 600) / 2, 330, (w + 600) / 2, 580));
    Place(Version, CRect(10, h - 40, 170, h - 5));
    Place(Copyright, CRect((w - 700) / 2, h - 40, (w + 700) / 2, h - 5));

    // Every page keeps a 20-pixel margin inside its container: (100, 70)-(w - 20, h - 20). The
    // pages with a keyboard show it across the top, where the layout files put it (80 to 392
    // high, centred), and their own controls in the band below it.
    constexpr int Band = 410;

    // Custom keys: the keyboard above, the profiles at the left of the band, the picker beside.
    Place(65, CRect(100, 70, w - 20, Band - 10));
    Place(67, CRect(140, 80, w - 60, 392));
    // The picker's on-screen keyboard is about 905 pixels wide: the profiles keep 200.
    Place(59, CRect(100, Band, 300, h - 20));
    for (unsigned i = 0; i < 5; ++i)
        Place(60 + i, Cell(112, Band + 10, 32, 32, static_cast<int>(i), 6));
    // The profile list sits under the row of five buttons, which ends at Band + 42.
    Place(66, CRect(110, Band + 50, 290, h - 30));
    Place(69, CRect(320, Band, w - 20, h - 20));

    // Macros: the list, the event list, then the editor and playback settings in a column.
    Place(196, CRect(100, 70, w - 20, h - 20));
    Place(197, CRect(110, 80, 330, 110));
    Place(198, CRect(110, 116, 330, h - 134));
    // Its six buttons in three rows of two, wide enough for their captions.
    for (unsigned i = 0; i < 6; ++i)
        Place(208 + i, Cell(110, h - 126 + static_cast<int>(i / 2) * 34, 105, 28, static_cast<int>(i % 2), 10));
    Place(229, CRect(340, 70, 770, h - 20));
    Place(230, CRect(350, 80, 450, 110));
    Place(231, CRect(450, 80, 560, 110));
    Place(232, CRect(560, 80, 700, 110));
    // The list stops at h - 80, which leaves room for the buttons and the two buttons beside them
    // at h - 68.
    Place(233, CRect(350, 116, 760, h - 80));
    for (unsigned i = 0; i < 4; ++i)
        Place(225 + i, Cell(350, h - 68, 32, 32, static_cast<int>(i), 10));
    Place(221, CRect(530, h - 68, 640, h - 40));
    Place(222, CRect(650, h - 68, 760, h - 40));
    Place(223, CRect(780, 70, w - 20, h - 20));
    Place(224, CRect(790, 80, 1000, 110));
    Place(199, CRect(790, 116, 1000, 140));
    for (unsigned i = 0; i < 3; ++i)
        Place(201 + i, Cell(790, 146, 100, 28, static_cast<int>(i), 10));
    Place(200, CRect(790, 180, 1000, 210));
    Place(204, CRect(790, 216, 1000, 244));
    Place(205, CRect(1010, 216, 1120, 244));
    Place(206, CRect(790, 250, 1000, 280));
    Place(207, CRect(1010, 250, 1120, 280));
    Place(215, CRect(790, 320, 1000, 350));
    Place(214, CRect(790, 356, 900, 384));
    for (unsigned i = 0; i < 3; ++i)
        Place(216 + i, Cell(790, 392 + static_cast<int>(i) * 34, 220, 28, 0, 0));
    Place(220, CRect(790, 500, 1000, 528));
    Place(219, CRect(790, 532, 900, 560));
    Place(234, CRect(790, 580, 900, 610));

    // Lighting: the keyboard above; the modes at the left of the band, their settings beside.
    Place(72, CRect(140, 80, w - 60, 392));
    Place(70, CRect(100, Band, 300, h - 20));
    Place(71, CRect(110, Band + 10, 290, h - 30));
    Place(73, CRect(320, Band, w - 20, h - 20));
    const int row0 = Band + 10;
    // Rows are 34 pixels apart from Band + 10. For example, rowY(3) is 522.
    const auto rowY = [row0](int row) { return row0 + row * 34; };
    Place(74, CRect(330, rowY(0), 430, rowY(0) + 26));
    Place(75, CRect(440, rowY(0), 700, rowY(0) + 26));
    Place(76, CRect(330, rowY(1), 430, rowY(1) + 26));
    Place(77, CRect(440, rowY(1), 700, rowY(1) + 26));
    Place(78, CRect(330, rowY(2), 430, rowY(2) + 26));
    for (unsigned i = 0; i < 4; ++i)
        Place(79 + i, Cell(440, rowY(2) - 2, 30, 30, static_cast<int>(i), 10));
    Place(83, CRect(330, rowY(3), 430, rowY(3) + 26));
    for (unsigned i = 0; i < 8; ++i)
        Place(84 + i, Cell(440, rowY(3), 26, 26, static_cast<int>(i), 6));
    Place(92, CRect(330, rowY(4), 430, rowY(4) + 26));
    for (unsigned i = 0; i < 8; ++i)
        Place(93 + i, Cell(440, rowY(4), 26, 26, static_cast<int>(i), 6));
    Place(101, CRect(330, rowY(5) + 6, 500, rowY(5) + 34));
    Place(102, CRect(510, rowY(5) + 6, 640, rowY(5) + 34));
    Place(104, CRect(330, rowY(6) + 12, 500, rowY(6) + 38));
    // The colour picker in the right half of the band: palette, chosen colour, red, green, blue.
    Place(105, CRect(720, rowY(0), 880, rowY(0) + 26));
    Place(106, CRect(720, rowY(1) - 4, 880, rowY(1) + 156));
    // The area and the palette share one rectangle.
    Place(107, CRect(720, rowY(1) - 4, 880, rowY(1) + 156));
    Place(103, CRect(900, rowY(1) - 4, 940, rowY(1) + 36));
    for (unsigned i = 0; i < 3; ++i) {
        // For example, i = 2 gives y = rowY(2) + 74 = 562 for label 110, slider 113 and edit box
        // 116.
        const int y = rowY(2) + 10 + static_cast<int>(i) * 32;
        Place(108 + i, CRect(900, y, 960, y + 26));
        Place(111 + i, CRect(960, y, 1140, y + 26));
        Place(114 + i, CRect(1150, y, 1220, y + 26));
    }
    for (unsigned i = 0; i < 9; ++i)
        Place(117 + i, Cell(720, rowY(6) + 12, 26, 26, static_cast<int>(i), 6));
    // Music and screen settings share the left column; the page shows one set at a time. The
    // screen mode also shows brightness, so its rows start below that one.
    const struct {
        unsigned label;
        int row;
    } effectRows[] = {{126, 0}, {128, 1}, {130, 2}, {132, 3}, {134, 1}, {136, 2}, {138, 3}};
    for (const auto& e : effectRows) {
        const int y = rowY(e.row);
        Place(e.label, CRect(330, y, 430, y + 26));
        Place(e.label + 1, CRect(440, y, 700, y + 26));
    }
    Place(140, CRect(330, rowY(4), 430, rowY(4) + 26));
    for (unsigned i = 0; i < 7; ++i)
        Place(141 + i, Cell(440, rowY(4), 26, 26, static_cast<int>(i), 6));
    // The per-key colour sets: a label and six rows of eight cells in the right half.
    Place(148, CRect(720, rowY(0), 980, rowY(0) + 26));
    for (unsigned id = 149; id <= 195; ++id) {
        // For example, id 157 gives row 1 and column 0, so its cell starts at x 720 and y rowY(1)
        // + 34.
        const int row = static_cast<int>((id - 149) / 8);
        const int col = static_cast<int>((id - 149) % 8);
        Place(id, Cell(720, rowY(1) - 4 + row * 38, 26, 26, col, 6));
    }

    // Settings: the keyboard above (when the layout shows one there), three columns of rows below.
    Place(SettingsArea, CRect(100, 70, w - 20, h - 20));
    Place(SettingsKeyboard, CRect(140, 80, w - 60, 392));
    // The settings rows are fixed columns starting at x 120, 480 and 840, and only the keyboard's
    // width follows w.
    Place(LanguageLabel, CRect(120, Band + 10, 360, Band + 40));
    Place(LanguageCombo, CRect(120, Band + 44, 360, Band + 74));
    Place(AutostartCheck, CRect(120, Band + 100, 420, Band + 126));
    Place(KeyResetButton, CRect(480, Band + 44, 720, Band + 76));
    Place(FactoryResetButton, CRect(480, Band + 96, 720, Band + 128));
    Place(ProgramUpdateButton, CRect(840, Band + 44, 1080, Band + 76));
    Place(FirmwareUpdateButton, CRect(840, Band + 96, 1080, Band + 128));
}

} // namespace corvane
