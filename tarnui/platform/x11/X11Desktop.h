#pragma once

#include "tarnui/platform/DesktopServices.h"

namespace tarn {

// The X11 sides of the desktop services, each in the file of its service.
std::unique_ptr<Clipboard::State> OpenX11Clipboard(const char* displayName);
std::unique_ptr<KeyboardCapture::State> StartX11Capture(KeyboardCapture::Callback callback);
std::unique_ptr<RawKeyWatch::State> StartX11RawWatch(RawKeyWatch::Callback callback);
BOOL X11NotifyIcon(DWORD message, const NOTIFYICONDATAW& data);
BOOL X11IconDocked(HWND hwnd, UINT id);

} // namespace tarn
