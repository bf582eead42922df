/*
 * Test harness that runs one PaintManager in a headless window. Owner stands in for a dialog as
 * the parent of the top-level controls: it forwards repaint requests to the manager and records
 * every notification. Box and Panel are controls whose drawing and input answers are set per test
 * and which write what they receive to a shared Journal. The fixture installs these classes behind
 * several factory names, keeps the creators they replace and puts those back in its destructor. A
 * test calls Open first, then adds controls, drives input in client coordinates, calls Paint and
 * reads the result with Pixel.
 */
#pragma once

#include "tarnui/core/ControlFactory.h"
#include "tarnui/core/MPanel.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/WinUser.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace TarnUI::test {

using namespace tarn;

// What the test controls and the owner saw, as short lines ("7 down 15,15").
using Journal = std::vector<std::string>;

// The owner of the window's top-level controls, as a dialog is: records every notification and
// hands repaint requests to the window's manager.
struct Owner : MObject {
    // Returns 0 until manager is set; the fixture's constructor sets it before any control is
    // created.
    int OnControlUpdate(CRect rect, int rebuild, MControl* control) override
    {
        return manager ? manager->OnControlUpdate(rect, rebuild, control) : 0;
    }
    PaintManager* manager = nullptr;
    const wchar_t* GetClassNameW() const override { return L"MDialog"; }
    // Each notification becomes "id:msg:wparam:lparam", for example "7:2:0:0" for id 7, msg 2 and
    // zero parameters.
    LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override
    {
        notes.push_back(std::to_string(id) + ":" + std::to_string(msg) + ":" + std::to_string(wparam) + ":" +
                        std::to_string(lparam));
        return 0;
    }
    std::vector<std::string> notes;
};

// A control that fills its rect with one colour and records the input it is given. What its
// handlers answer is set per test.
class Box : public MControl {
public:
    Box(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1)
        : MControl(parent, id, rect, visible, enabled) {}

    // draws counts every call. In cached mode the fill goes into the cache in control-local
    // coordinates (0, 0, width, height), only when PrepareCache reports a rebuild, which rebuilds
    // counts; otherwise m_rect is filled directly in window coordinates.
    void DrawControl(HDC& dc, CRect) override
    {
        ++draws;
        if (cached) {
            if (PrepareCache(dc)) {
                ++rebuilds;
                Fill(GetCacheDC(), CRect(0, 0, m_rect.Width(), m_rect.Height()));
            }
            BlitCache(dc);
            return;
        }
        Fill(dc, m_rect);
    }
    int OnControlMouseMove(unsigned, CPoint p) override { return Log("move", p, answerMove); }
    int OnControlLButtonDown(unsigned, CPoint p) override { return Log("down", p, answerDown); }
    int OnControlLButtonUp(unsigned, CPoint p) override { return Log("up", p, answerUp); }
    int OnControlLButtonDblClk(unsigned, CPoint p) override { return Log("dbl", p, 1); }
    int OnControlRButtonDown(unsigned, CPoint p) override { return Log("rdown", p, answerDown); }
    int OnControlRButtonUp(unsigned, CPoint p) override { return Log("rup", p, answerUp); }
    int OnControlScroll(int, unsigned down, CPoint p) override
    {
        return Log(down ? "scroll-down" : "scroll-up", p, answerScroll);
    }
    // Writes a line such as "7 key 13/0"; the result is the base handler's answer or answerKey, so
    // answerKey 0 leaves the base behaviour unchanged.
    int OnControlKeyDown(unsigned key, unsigned repeat, unsigned modifier) override
    {
        if (journal)
            journal->push_back(std::to_string(m_id) + " key " + std::to_string(key) + "/" + std::to_string(modifier));
        return MControl::OnControlKeyDown(key, repeat, modifier) || answerKey;
    }
    // Always reports the tick as handled and counts it in ticks.
    int OnControlTimer() override
    {
        ++ticks;
        if (journal)
            journal->push_back(std::to_string(m_id) + " tick");
        return 1;
    }
    int SetControlFocus(int focus) override
    {
        if (journal)
            journal->push_back(std::to_string(m_id) + " focus " + std::to_string(focus));
        return MControl::SetControlFocus(focus);
    }
    void SetDblClk(int on) { m_dblClk = on; }
    void SetFocusedFlag(int on) { m_focused = on; }

    // Static so that Panel can fill with its own colour; the brush is deleted after each fill.
    static void Fill(HDC dc, CRect r, COLORREF c)
    {
        HBRUSH brush = CreateSolidBrush(c);
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }

    COLORREF colour = RGB(200, 0, 0);
    bool cached = false;
    int draws = 0;
    int rebuilds = 0;
    int ticks = 0;
    // The answers below are returned unchanged by the matching input handlers, so a test can make
    // a Box accept or pass on each kind of input.
    int answerMove = 1;
    int answerDown = 1;
    int answerUp = 1;
    int answerScroll = 1;
    int answerKey = 0;
    Journal* journal = nullptr;

private:
    void Fill(HDC dc, CRect r) const { Fill(dc, r, colour); }
    // Nothing is recorded when journal is null, but the answer is still returned.
    int Log(const char* what, CPoint p, int answer)
    {
        if (journal)
            journal->push_back(std::to_string(m_id) + " " + what + " " + std::to_string(p.x) + "," +
                               std::to_string(p.y));
        return answer;
    }
};

// A panel whose content can be scrolled by a fixed offset.
class Panel : public MPanel {
public:
    using MPanel::MPanel;
    CPoint GetScrollOffset() const override { return offset; }
    // Shifts the point into content coordinates by offset: an offset of (0, 40) turns (10, 10)
    // into (10, 50).
    int OnMousePointChange(CPoint& p) override
    {
        p.x += offset.x;
        p.y += offset.y;
        return 1;
    }
    void DrawControl(HDC& dc, CRect) override
    {
        if (filled)
            Box::Fill(dc, m_rect, colour);
    }
    CPoint offset;
    bool filled = true;
    COLORREF colour = RGB(0, 0, 120);
};

// A headless window whose messages go to one PaintManager, with the test control classes
// installed behind a few of the factory's names: "MButton" and "CArea" make a Box, "MTabLayout"
// and "KeyFuncControl" a Panel (so the panel-only name has a class to make).
class CoreFixture : public ::testing::Test {
protected:
    // The creators being replaced are saved by name so the destructor can restore them; s_current
    // is set before the window class is registered, so Proc can find this fixture from the first
    // message.
    CoreFixture()
    {
        owner.manager = &manager;
        for (const wchar_t* name : {L"MButton", L"CArea", L"MText", L"BatteryCtrl"})
            m_saved[name] = RegisterControlClass(name, &MakeBox);
        for (const wchar_t* name : {L"MTabLayout", L"KeyFuncControl"})
            m_saved[name] = RegisterControlClass(name, &MakePanel);
        s_current = this;
        WNDCLASSEXW wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = &CoreFixture::Proc;
        wc.lpszClassName = L"CoreHost";
        RegisterClassExW(&wc);
    }
    // The window is destroyed while s_current still points here, so its last messages still reach
    // the manager; the saved creators are restored after that.
    ~CoreFixture() override
    {
        if (hwnd && IsWindow(hwnd))
            DestroyWindow(hwnd);
        for (auto& [name, creator] : m_saved)
            RegisterControlClass(name.c_str(), creator);
        s_current = nullptr;
    }

    // A window at (100, 100) on the screen with its manager initialised.
    HWND Open(int width = 400, int height = 300, DWORD exStyle = 0)
    {
        // The window's screen origin (100, 100) is the offset that Move and Click add to client
        // coordinates.
        hwnd = CreateWindowExW(exStyle, L"CoreHost", L"Core", WS_POPUP | WS_VISIBLE, 100, 100, width, height, nullptr,
                               nullptr, nullptr, nullptr);
        manager.Init(hwnd, nullptr);
        host.Activate(hwnd);
        host.PumpUntilIdle();
        return hwnd;
    }

    // Kind 0 makes a "CArea" and any other kind an "MButton"; kind is also passed on to
    // CreateControl. The static_cast holds because the constructor registered both names to
    // MakeBox.
    Box* AddBox(unsigned id, CRect r, unsigned kind = 1)
    {
        auto* b = static_cast<Box*>(manager.CreateControl(kind, &owner, kind == 0 ? L"CArea" : L"MButton", id, r,
                                                          L"", 1, 1));
        b->journal = &journal;
        return b;
    }
    Panel* AddPanel(unsigned id, CRect r)
    {
        return static_cast<Panel*>(manager.CreateControl(&owner, L"MTabLayout", id, r));
    }
    // Creates the Box as a child of the panel, with a journal chosen by the caller.
    static Box* AddBox(Panel* panel, Journal* j, unsigned id, CRect r)
    {
        auto* b = static_cast<Box*>(panel->CreateControl(L"MButton", id, r));
        b->journal = j;
        return b;
    }

    // The journal's lines of the given kinds ("down", "focus" ...).
    Journal Only(std::initializer_list<const char*> kinds) const
    {
        Journal out;
        for (const std::string& line : journal) {
            for (const char* k : kinds) {
                // Spaces on both sides keep "down" from matching "rdown" or "scroll-down", since
                // those lines contain " rdown " and " scroll-down ".
                if (line.find(std::string(" ") + k + " ") != std::string::npos)
                    out.push_back(line);
            }
        }
        return out;
    }

    // Input in client coordinates.
    void Move(int x, int y)
    {
        host.MoveMouse(POINT(100 + x, 100 + y));
        host.PumpUntilIdle();
    }
    void Click(int x, int y, UINT button = VK_LBUTTON)
    {
        host.Click(POINT(100 + x, 100 + y), button);
        host.PumpUntilIdle();
    }
    // The pixels of the window as last presented.
    COLORREF Pixel(int x, int y) const
    {
        const auto px = host.Presented(hwnd);
        RECT r;
        GetClientRect(hwnd, &r);
        // The presented pixels are read row by row at the client width, and at() throws when the
        // point lies outside them.
        const uint32_t p = px.at(static_cast<size_t>(y) * static_cast<size_t>(r.Width()) + static_cast<size_t>(x));
        // Unpacks 0x00RRGGBB: 0x00C80000 becomes RGB(200, 0, 0), the default Box colour.
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    void Paint()
    {
        // Moves the host clock on by one paint interval so that the manager's timed paint runs
        // before the pump drains.
        host.Advance(PaintManager::kPaintIntervalMs);
        host.PumpUntilIdle();
    }

    HeadlessHost host;
    PaintManager manager;
    Owner owner;
    Journal journal;
    HWND hwnd = nullptr;
    // Every message that reaches Proc for the fixture's window, in order of arrival, including
    // swallowed ones.
    std::vector<UINT> messages;
    // While true, WM_NCLBUTTONDOWN is answered with 0 before the manager and DefWindowProcW see
    // it.
    bool swallowNcPress = true;

private:
    static MControl* MakeBox(const ControlArgs& a) { return new Box(a.parent, a.id, a.rect, a.visible, a.enabled); }
    static MControl* MakePanel(const ControlArgs& a)
    {
        return new Panel(a.parent, a.id, a.rect, a.text, a.visible, a.enabled);
    }
    static LRESULT Proc(HWND h, UINT msg, WPARAM w, LPARAM l)
    {
        CoreFixture* f = s_current;
        // Messages for other windows, or arriving when no fixture exists, go straight to
        // DefWindowProcW; a nonzero answer from the manager means it handled the message.
        if (f && h == f->hwnd) {
            f->messages.push_back(msg);
            if (msg == WM_NCLBUTTONDOWN && f->swallowNcPress)
                return 0;
            if (f->manager.OnWindowMessage(msg, w, l))
                return 0;
        }
        return DefWindowProcW(h, msg, w, l);
    }

    std::map<std::wstring, ControlCreator> m_saved;
    // Only one fixture can route messages at a time.
    static inline CoreFixture* s_current = nullptr;
};

} // namespace TarnUI::test
