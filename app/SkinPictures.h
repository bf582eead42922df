#pragma once

#include "tarnui/core/SkinPicture.h"

#include <array>
#include <cstddef>

// Every picture of the skin folder that the program's windows ask for, with its state frames.
// The build draws each one (tools/skin/); a test checks that each exists and that its frame
// count divides its width. Controls take their pictures from here:
//     button->SetImage(Skin(ProgramPicture::ApplyButton).name, Skin(ProgramPicture::ApplyButton).frames);
namespace corvane {

using tarn::SkinPicture;

enum class ProgramPicture : size_t {
    // Main window frame and header
    MainBackground,
    Caption,
    Logo,
    BatteryOutline,
    BatteryFill,
    BatteryCharging,
    ModeUsb,
    ModeWireless,
    ModeBluetooth,
    CloseButton,
    MinimiseButton,
    WebsiteButton,
    // Tab bar items and the page header icons
    TabHome,
    TabCustomKeys,
    TabMacros,
    TabLighting,
    TabSettings,
    PageCustomKeys,
    PageMacros,
    PageLighting,
    PageSettings,
    // Home and custom key pages
    DeviceState,
    ProfileAdd,
    ProfileDelete,
    ProfileRename,
    ProfileImport,
    ProfileExport,
    EditFrame,
    ListBullet,
    KeyFunctionButtons,
    // Buttons and inputs shared by the pages and dialogs
    ApplyButton,
    CheckBox,
    RadioBox,
    ComboBox,
    SliderTrack,
    SliderThumb,
    // Lighting page
    DirectionLeft,
    DirectionRight,
    DirectionTop,
    DirectionBottom,
    Colourful,
    CirclePalette,
    // Macro page
    RecordTime,
    RecordUp,
    RecordDown,
    RecordDelete,
    // Dialogs, tray and window icon
    PromptBackground,
    Loading,
    AppIcon,
    Count
};

inline constexpr std::array<SkinPicture, static_cast<size_t>(ProgramPicture::Count)> kProgramPictures = {{
    {L"main_bkg.png", 1},              // 1280 x 720, the whole client area
    {L"pic_caption.png", 1},           // the caption strip, 1278 x 49
    {L"logo/logo.png", 1},
    {L"icon/icon_battery_bkg.png", 1}, // outline; the fill is cut from the left by the level
    {L"icon/icon_batteryvalue.png", 1},
    {L"icon/icon_charge.png", 1},
    {L"icon/mode_usb.png", 1},
    {L"icon/mode_wireless.png", 1},   // the receiver link (mode 1)
    {L"icon/mode_bluetooth.png", 1},  // the Bluetooth link (mode 2)
    {L"main_sysbtn_close.png", 4},     // image buttons: frames at their own size, 30 x 30
    {L"main_sysbtn_min.png", 4},
    {L"main_sysbtn_website.png", 4},
    {L"icon/tab_home.png", 3},         // tab pictures: normal, hover, selected
    {L"icon/tab_customkey.png", 3},
    {L"icon/tab_macro.png", 3},
    {L"icon/tab_light.png", 3},
    {L"icon/tab_config.png", 3},
    {L"icon/icon_keyboard.png", 1},
    {L"icon/icon_macro.png", 1},
    {L"icon/icon_lightmode.png", 1},
    {L"icon/icon_config.png", 1},
    {L"img_device_state.png", 2},      // rows: known, connected; nine-grid of border 12
    {L"imgbtn_add.png", 4},
    {L"imgbtn_del.png", 4},
    {L"imgbtn_edit.png", 4},
    {L"imgbtn_import.png", 4},
    {L"imgbtn_export.png", 4},
    {L"img_edit.png", 4},              // edit boxes and the list's rename frame; nine-grid
    {L"icon//icon_circle.png", 2},     // list rows: normal, selected
    {L"img_customkey.png", 4},         // key function picker buttons: normal, hover, pressed
    {L"btn_apply.png", 4},             // push buttons; nine-grid of border 10
    {L"btn_checkbox.png", 8},          // normal, hover, pressed, disabled; then the same checked
    {L"btn_radiobox.png", 8},
    {L"img_combobox.png", 4},          // nine-grid of borders 10, 10, 36, 10 with the arrow
    {L"img_slider.png", 1},            // upper half filled track, lower half empty track
    {L"img_slider_thumb.png", 4},
    {L"btn_direction_left.png", 8},
    {L"btn_direction_right.png", 8},
    {L"btn_direction_top.png", 8},
    {L"btn_direction_bottom.png", 8},
    {L"btn_colorful.png", 1},          // the many-colour swatch, stretched
    {L"img_circlepalette.png", 1},     // hue around, saturation outwards; read back under the pointer
    {L"btn_record_time.png", 4},
    {L"btn_record_up.png", 4},
    {L"btn_record_down.png", 4},
    {L"btn_record_del.png", 4},
    {L"bk_prompt.png", 1},             // message box background; nine-grid of border 30
    {L"loading.gif", 1},               // the wait dialog's spinner, 100 x 100 on 0x333333
    {L"Corvane.ico", 1},               // window and tray icon: 16, 32, 48 and 256 pixels
}};

constexpr const SkinPicture& Skin(ProgramPicture picture)
{
    return kProgramPictures[static_cast<size_t>(picture)];
}

} // namespace corvane
