#pragma once

#include "tarnui/keyboard/KeyboardCtrl.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinGdi.h"
#include "testsupport/GoldenImage.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The shipped K201 layout in a keyboard view, and the scenes its golden pictures show; shared by
// the headless tests and the same pictures taken under a real X display.
namespace TarnUI::test {

struct LayoutKey {
    std::wstring name;
    std::wstring desc;
    unsigned code;
    CRect rect;
};

// The key items of the shipped K201 layout, as the layout loader hands them over.
inline std::vector<LayoutKey> ReadK201Keys()
{
    std::ifstream in(CORVANE_K201_LAYOUT);
    std::stringstream text;
    text << in.rdbuf();
    const std::string xml = text.str();
    const std::regex key(R"re(<key code="([0-9A-Fa-f]+)" name="([^"]*)" desc="([^"]*)"[^>]*rect="(\d+)#(\d+)#(\d+)#(\d+)")re");
    std::vector<LayoutKey> keys;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), key); it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        const int x = std::stoi(m[4]), y = std::stoi(m[5]), w = std::stoi(m[6]), h = std::stoi(m[7]);
        keys.push_back({CString::FromUtf8(m[2].str()).str(), CString::FromUtf8(m[3].str()).str(),
                        static_cast<unsigned>(std::stoul(m[1], nullptr, 16)), CRect(x, y, x + w, y + h)});
    }
    return keys;
}

// A 1080 x 312 keyboard picture, plain grey or with lighter key caps under the keys.
inline corvane::test::Picture K201Picture(const std::vector<LayoutKey>& keys, bool caps)
{
    corvane::test::Picture picture{1080, 312, std::vector<uint32_t>(1080 * 312, 0xFF202020)};
    for (const LayoutKey& k : caps ? keys : std::vector<LayoutKey>{}) {
        for (int y = k.rect.top + 3; y < k.rect.bottom - 3; ++y) {
            for (int x = k.rect.left + 3; x < k.rect.right - 3; ++x)
                picture.pixels[static_cast<size_t>(y * 1080 + x)] = 0xFF3A3A3A;
        }
    }
    return picture;
}

// The middle of key i in window client coordinates.
inline CPoint KeyCentre(const KeyboardCtrl& view, const std::vector<LayoutKey>& keys, size_t i)
{
    const CRect r = view.GetRealRect(keys.at(i).rect);
    return {view.GetRect().left + r.CenterPoint().x, view.GetRect().top + r.CenterPoint().y};
}

// Custom mode: a frame being dragged, then assigned keys with check marks, a hovered and a
// selected key. The frame stays until EndCustomScene.
inline void CustomScene(KeyboardCtrl& view, const std::vector<LayoutKey>& keys)
{
    view.SetKeyboardCtrlMode(KeyboardCtrl::Custom);
    view.EnableFrameSelect(1);
    const CPoint start = KeyCentre(view, keys, 17);
    view.OnControlLButtonDown(0, start);
    view.OnControlMouseMove(tarn::MK_LBUTTON, CPoint(start.x + 150, start.y + 60));
    for (unsigned code : {0x04u, 0x16u, 0x07u, 0x3Au})
        view.SetKeyCheck(code, 1);
    view.OnControlMouseMove(0, KeyCentre(view, keys, 80));
    view.SetSelectItem(100);
    view.Repaint();
}

inline void EndCustomScene(KeyboardCtrl& view, const std::vector<LayoutKey>& keys)
{
    view.OnControlLButtonUp(0, KeyCentre(view, keys, 17));
    view.EnableFrameSelect(0);
    view.ResetAllItemCheck();
}

// User light mode: black keys with a painted row and a few single keys.
inline void UserLightScene(KeyboardCtrl& view, const std::vector<LayoutKey>& keys)
{
    view.ResetAllItemsColor(0);
    for (size_t i = 17; i < 38; ++i)
        view.SetKeyColor(keys[i].code, tarn::RGB(255, 40, 40));
    for (unsigned code : {0x04u, 0x16u, 0x07u, 0x1Au})
        view.SetKeyColor(code, tarn::RGB(40, 120, 255));
    view.SetKeyboardCtrlMode(KeyboardCtrl::UserLight);
}

// Light mode at the second frame of a fixed animation: intensities falling off along the key
// list, the speed fixed so two ticks make one frame.
inline void LightScene(KeyboardCtrl& view, const std::vector<LayoutKey>& keys)
{
    std::vector<unsigned char> frames(keys.size() * 2);
    for (size_t i = 0; i < keys.size(); ++i) {
        frames[i] = 255;
        frames[keys.size() + i] = static_cast<unsigned char>(255 - i * 2);
    }
    view.SetLightModeData(frames.data(), static_cast<int>(frames.size()));
    view.SetLightSpeed(3);
    view.SetKeyboardCtrlMode(KeyboardCtrl::Light);
    view.OnControlTimer();
    view.OnControlTimer();
}

// Music mode with fixed live colours: a rainbow across the keys.
inline void MusicScene(KeyboardCtrl& view, const std::vector<LayoutKey>& keys)
{
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto c = static_cast<tarn::BYTE>(i * 255 / keys.size());
        view.SetKeyColor(keys[i].code, tarn::RGB(255 - c, c, 128));
    }
    view.SetKeyboardCtrlMode(KeyboardCtrl::Music);
    view.Repaint();
}

// The tip box's skin picture: a dark translucent middle inside a lighter one-pixel border.
inline corvane::test::Picture TipBackground()
{
    corvane::test::Picture back{20, 20, std::vector<uint32_t>(400, 0xF0283038)};
    for (int i = 0; i < 20; ++i) {
        back.pixels[static_cast<size_t>(i)] = back.pixels[static_cast<size_t>(380 + i)] = 0xFF5A6A7A;
        back.pixels[static_cast<size_t>(i * 20)] = back.pixels[static_cast<size_t>(i * 20 + 19)] = 0xFF5A6A7A;
    }
    return back;
}

// An assigned key with tips on, in Custom mode; the caller then hovers key TipKeyIndex.
inline void TipScene(KeyboardCtrl& view)
{
    view.EnableKBTips(true);
    view.SetTipKey(0x04, L"Key function", L"Volume up");
    view.SetKeyboardCtrlMode(KeyboardCtrl::Custom);
}
constexpr size_t kTipKeyIndex = 59;

} // namespace TarnUI::test
