#pragma once

// The main window's control ids. Other programs' tools and tests find controls by them, so the
// numbers never change.
namespace corvane::MainId {

// Frame and header
inline constexpr unsigned Background = 30;
inline constexpr unsigned FrameLeft = 31;
inline constexpr unsigned FrameTop = 32;
inline constexpr unsigned FrameRight = 33;
inline constexpr unsigned FrameBottom = 34;
inline constexpr unsigned Backdrop = 35;
inline constexpr unsigned Caption = 36;
inline constexpr unsigned Logo = 37;
inline constexpr unsigned ProductTitle = 38;
inline constexpr unsigned PageTitle = 39;
inline constexpr unsigned PageIcon = 40;
inline constexpr unsigned CloseButton = 41;
inline constexpr unsigned MinimiseButton = 42;
inline constexpr unsigned WebsiteButton = 44;
inline constexpr unsigned Battery = 46;
inline constexpr unsigned LinkPicture = 47;
inline constexpr unsigned Sidebar = 48;
inline constexpr unsigned TabBar = 49;
// Page containers
inline constexpr unsigned HomePage = 50;
inline constexpr unsigned KeyPage = 51;
inline constexpr unsigned LightPage = 52;
inline constexpr unsigned MacroPage = 53;
inline constexpr unsigned SettingsPage = 54;
// Home page
inline constexpr unsigned ConnectionText = 55;
inline constexpr unsigned DeviceList = 56;
inline constexpr unsigned Copyright = 57;
inline constexpr unsigned Version = 58;
// Keyboard views of the custom key and lighting pages
inline constexpr unsigned KeyView = 67;
inline constexpr unsigned LightView = 72;
// Settings page
inline constexpr unsigned SettingsArea = 235;
inline constexpr unsigned LanguageLabel = 236;
inline constexpr unsigned LanguageCombo = 237;
inline constexpr unsigned AutostartCheck = 238;
inline constexpr unsigned KeyResetButton = 239;
inline constexpr unsigned FactoryResetButton = 240;
inline constexpr unsigned ProgramUpdateButton = 241;
inline constexpr unsigned FirmwareUpdateButton = 242;
inline constexpr unsigned SettingsKeyboard = 243;

} // namespace corvane::MainId

// Tab positions and the item ids they carry.
namespace corvane::MainTab {

inline constexpr int Home = 0;
inline constexpr int CustomKeys = 1;
inline constexpr int Macros = 2;
inline constexpr int Lighting = 3;
inline constexpr int Settings = 4;

} // namespace corvane::MainTab

// The main window's texts by their number in the language files.
namespace corvane::TextNumber {

inline constexpr int Minimise = 2;
inline constexpr int Website = 5;
inline constexpr int ButtonOk = 20;
inline constexpr int ButtonYes = 23;
inline constexpr int ButtonNo = 25;
inline constexpr int TabHome = 50;
inline constexpr int TabCustomKeys = 51;
inline constexpr int TabMacros = 52;
inline constexpr int TabLighting = 53;
inline constexpr int TabSettings = 56;
inline constexpr int Connected = 60;
inline constexpr int NotConnected = 61;
inline constexpr int LanguageLabel = 150;
inline constexpr int Autostart = 151;
inline constexpr int KeyReset = 152;
inline constexpr int FactoryReset = 153;
inline constexpr int ProgramUpdate = 156;
inline constexpr int FirmwareUpdate = 157;
inline constexpr int FactoryResetQuestion = 167;
inline constexpr int FactoryResetTitle = 168;
inline constexpr int CloseHides = 171;
inline constexpr int CloseExits = 172;
inline constexpr int KeyboardClosedToUser = 180; // %s: the device node

} // namespace corvane::TextNumber
