#pragma once

#include "tarnui/core/Manager.h"
#include "tarnui/core/MPanel.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace TarnUI::test {

using namespace tarn;

// The owner of the window's top-level controls, as a dialog is: records every notification as
// "id:code:wparam:lparam" and hands repaint requests to the window's manager.
struct Owner : MObject {
    const wchar_t* GetClassNameW() const override { return L"MDialog"; }
    int OnControlUpdate(CRect rect, int rebuild, MControl* control) override
    {
        return manager ? manager->OnControlUpdate(rect, rebuild, control) : 0;
    }
    LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override
    {
        notes.push_back(std::to_string(id) + ":" + std::to_string(msg) + ":" + std::to_string(wparam) + ":" +
                        std::to_string(lparam));
        return 0;
    }
    PaintManager* manager = nullptr;
    std::vector<std::string> notes;
};

// A headless 400 x 300 window at (100, 100) with one PaintManager, and a skin folder of its own
// whose pictures are strips of solid frames in the colours given.
class ControlFixture : public ::testing::Test {
protected:
    ControlFixture()
    {
        owner.manager = &manager;
        std::filesystem::create_directories(temp.Path() / "skins/theme1");
        Manager::SetProgramFolder(CString::FromUtf8(temp.Path().string()));
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &ControlFixture::Proc;
        wc.lpszClassName = L"ControlHost";
        RegisterClassExW(&wc);
        s_current = this;
        hwnd = CreateWindowExW(0, L"ControlHost", L"Controls", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
        manager.Init(hwnd, nullptr);
        host.Activate(hwnd);
        host.PumpUntilIdle();
    }
    ~ControlFixture() override
    {
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
        Manager::SetProgramFolder(L"");
        s_current = nullptr;
    }

    // A strip of frames, each w x h of one colour (0xAARRGGBB), as skins/theme1/<name>.
    void Strip(const char* name, int w, int h, const std::vector<uint32_t>& colours)
    {
        const int width = w * static_cast<int>(colours.size());
        corvane::test::Picture p{width, h, std::vector<uint32_t>(static_cast<size_t>(width * h))};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < width; ++x)
                p.pixels[static_cast<size_t>(y * width + x)] = colours[static_cast<size_t>(x / w)];
        ASSERT_TRUE(corvane::test::WritePng((temp.Path() / "skins/theme1" / name).string(), p));
    }

    template <typename T>
    T* Create(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text = L"")
    {
        auto* c = dynamic_cast<T*>(manager.CreateControl(&owner, className, id, rect, text));
        EXPECT_NE(c, nullptr);
        return c;
    }
    MPanel* AddPanel(unsigned id, CRect rect)
    {
        auto* panel = new MPanel(&owner, id, rect);
        panel->SetManager(&manager);
        manager.AddControl(1, panel);
        return panel;
    }

    void Move(int x, int y)
    {
        host.MoveMouse(POINT(100 + x, 100 + y));
        host.PumpUntilIdle();
    }
    void Click(int x, int y)
    {
        host.Click(POINT(100 + x, 100 + y));
        host.PumpUntilIdle();
    }
    void Key(UINT vk)
    {
        host.KeyDown(vk);
        host.KeyUp(vk);
        host.PumpUntilIdle();
    }
    void Paint()
    {
        host.Advance(PaintManager::kPaintIntervalMs);
        host.PumpUntilIdle();
    }
    // The pixel (0xRRGGBB) of the window as last presented.
    uint32_t Pixel(int x, int y) const
    {
        const auto px = host.Presented(hwnd);
        return px.at(static_cast<size_t>(y) * 400 + static_cast<size_t>(x)) & 0xFFFFFF;
    }
    // The pixels of an area, row by row, from one copy of the picture: reading a large area
    // pixel by pixel copies the whole picture each time, which under ASan takes a minute.
    std::vector<uint32_t> Pixels(CRect area) const
    {
        const auto px = host.Presented(hwnd);
        std::vector<uint32_t> out;
        out.reserve(static_cast<size_t>(area.Width()) * static_cast<size_t>(area.Height()));
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                out.push_back(px.at(static_cast<size_t>(y) * 400 + static_cast<size_t>(x)) & 0xFFFFFF);
        return out;
    }
    int CountColour(CRect area, uint32_t rgb) const
    {
        const auto px = Pixels(area);
        return static_cast<int>(std::count(px.begin(), px.end(), rgb));
    }

    corvane::test::TempFolder temp{"tarnui-controls"};
    HeadlessHost host;
    PaintManager manager;
    Owner owner;
    HWND hwnd = nullptr;

private:
    static LRESULT Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        if (ControlFixture* f = s_current; f && h == f->hwnd && f->manager.OnWindowMessage(msg, w, l))
            return 0;
        return DefWindowProcW(h, msg, w, l);
    }
    static inline ControlFixture* s_current = nullptr;
};

} // namespace TarnUI::test
