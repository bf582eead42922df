#pragma once

// The worker's task codes: what KeyboardDlg's queue carries, one name each.
namespace corvane::TaskCode {

inline constexpr int FirstConnection = 1;  // the first connection check and page set-up, once per process
inline constexpr int DeviceArrived = 2;    // connection check and page set-up again
inline constexpr int DeviceRemoved = 3;    // the same, after a removal
inline constexpr int KeyboardChosen = 4;   // another keyboard chosen in the device list
inline constexpr int LoadPages = 5;        // the enabled pages after a connection is set up
inline constexpr int UploadKeys = 6;       // the key assignments into the keyboard
inline constexpr int ApplyLight = 7;       // the lighting settings
inline constexpr int UploadColours = 8;    // the per-key colours
inline constexpr int ResetKeyboard = 10;   // the factory reset
inline constexpr int ProgramVersion = 12;  // the program update check
inline constexpr int FirmwareVersion = 13; // the firmware version check
inline constexpr int ProgramUpdate = 14;   // download and start the program's installer
inline constexpr int FirmwareUpdate = 15;  // download and start the firmware update tool

} // namespace corvane::TaskCode
