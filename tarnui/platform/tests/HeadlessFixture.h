#pragma once

#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"
#include "testsupport/RecordingWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace tarn::test {

// One headless host and one recording window class, "TestWindow" (double-clicks on), shared by
// the window-core tests; "PlainWindow" records the same way without double-clicks. A test changes
// behaviour through `handler` (see RecordingWindowClass).
class HeadlessFixture : public ::testing::Test {
protected:
    using Handler = RecordingWindowClass::Handler;

    HeadlessFixture()
    {
        recorder.Register(L"TestWindow", CS_DBLCLKS);
        recorder.Register(L"PlainWindow", 0);
    }

    HWND Create(RECT r, DWORD style = WS_POPUP | WS_VISIBLE, HWND parent = nullptr, DWORD exStyle = 0,
                const wchar_t* title = L"Test", const wchar_t* cls = L"TestWindow")
    {
        return CreateWindowExW(exStyle, cls, title, style, r.left, r.top, r.Width(), r.Height(), parent, nullptr,
                               nullptr, nullptr);
    }

    std::vector<UINT> Messages(HWND hwnd, std::vector<UINT> only = {}) const { return recorder.Messages(hwnd, only); }
    std::vector<Seen> Of(UINT msg) const { return recorder.Of(msg); }

    HeadlessHost host;
    RecordingWindowClass recorder;
    std::vector<Seen>& log = recorder.log;
    Handler& handler = recorder.handler;
};

} // namespace tarn::test
