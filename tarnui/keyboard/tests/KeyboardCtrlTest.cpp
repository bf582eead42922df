#include "tarnui/core/Manager.h"
#include "tarnui/core/tests/CoreFixture.h"
#include "tarnui/keyboard/CKeyboardTips.h"
#include "tarnui/keyboard/KeyboardCtrl.h"
#include "tarnui/keyboard/tests/K201Scenes.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/TempFolder.h"

#include <filesystem>
#include <thread>

namespace TarnUI::test {
namespace {

constexpr COLORREF kPictureGrey = RGB(32, 32, 32);
constexpr int kViewLeft = 10;
constexpr int kViewTop = 20;

class KeyboardCtrlTest : public CoreFixture {
protected:
    KeyboardCtrlTest()
    {
        // A plain grey keyboard picture in a skin folder of our own.
        const auto keyboard = skin.Path() / "skins" / "theme1" / "keyboard";
        std::filesystem::create_directories(keyboard);
        keys = ReadK201Keys();
        corvane::test::WritePng((keyboard / "k201.png").string(), K201Picture(keys, false));
        Manager::SetProgramFolder(skin.Path().wstring() + L"/");

        Open(1120, 360);
        view = static_cast<KeyboardCtrl*>(
            manager.CreateControl(&owner, L"KeyboardCtrl", 9, CRect(kViewLeft, kViewTop, kViewLeft + 1100, 350)));
        view->ClearItem();
        view->SetKeyboardImage(L"keyboard/k201.png");
        view->SetWidthAndHeight(1080, 312);
        for (const LayoutKey& k : keys)
            view->AddKeyItem(k.name.c_str(), k.desc.c_str(), k.code, k.rect, L"");
    }
    ~KeyboardCtrlTest() override { Manager::SetProgramFolder(L""); }

    // A key's middle and the middle of its outline's top edge, in window client coordinates.
    CPoint Centre(size_t i) const { return KeyCentre(*view, keys, i); }
    COLORREF TopEdge(size_t i)
    {
        const CRect r = view->GetRealRect(keys.at(i).rect);
        return Pixel(kViewLeft + r.CenterPoint().x, kViewTop + r.top);
    }
    // A point inside the view that no key covers.
    CPoint Gap() const { return {kViewLeft + view->GetPictureOffset().x + 70, kViewTop + 25}; }
    void ShowMode(int mode)
    {
        view->SetKeyboardCtrlMode(mode);
        Paint();
    }
    static std::string Note(int code, long long wparam, long long lparam)
    {
        return "9:" + std::to_string(code) + ":" + std::to_string(static_cast<WPARAM>(wparam)) + ":" +
               std::to_string(static_cast<LPARAM>(lparam));
    }

    corvane::test::TempFolder skin{"keyboard-view"};
    KeyboardCtrl* view = nullptr;
    std::vector<LayoutKey> keys;
};

TEST_F(KeyboardCtrlTest, TheFactoryMakesTheViewAndTheK201LayoutFillsIt)
{
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetClassNameW(), L"KeyboardCtrl");
    ASSERT_EQ(keys.size(), 104u);
    EXPECT_TRUE(view->HasPicture());
    // Centred horizontally at the top of the control.
    EXPECT_EQ(view->GetPictureOffset(), CPoint(10, 0));

    const auto items = view->GetKeyItems();
    ASSERT_EQ(items.size(), keys.size());
    EXPECT_EQ(items[0].code, 0x29u);
    EXPECT_EQ(items[0].name, CString(L"Esc"));
    EXPECT_EQ(items[103].index, 103);
    EXPECT_EQ(items[103].colour, KeyboardCtrl::kAddedColour);
    EXPECT_TRUE(items[0].tipTitle.IsEmpty());

    // A rebuilt list keeps counting indexes; the answer is the position in the new list.
    view->ClearItem();
    EXPECT_EQ(view->AddKeyItem(L"A", L"A", 4, CRect(0, 0, 10, 10), L""), 0);
    EXPECT_EQ(view->GetKeyItems().at(0).index, 104);

    // A picture that cannot be read leaves none.
    view->SetKeyboardImage(L"keyboard/missing.png");
    EXPECT_FALSE(view->HasPicture());
}

TEST_F(KeyboardCtrlTest, CustomModeOutlinesHoverSelectionAndChecksAndReportsClicks)
{
    ShowMode(KeyboardCtrl::Custom);
    EXPECT_EQ(TopEdge(0), kPictureGrey);

    const CPoint esc = Centre(0);
    Move(esc.x, esc.y);
    EXPECT_EQ(view->GetHoverItem(), 0);
    Paint();
    EXPECT_EQ(TopEdge(0), RGB(255, 255, 255));
    EXPECT_EQ(TopEdge(1), kPictureGrey);

    Click(esc.x, esc.y);
    EXPECT_EQ(view->GetSelectItem(), 0);
    EXPECT_EQ(view->GetCurrentKeyValue(), 0x29u);
    Click(Centre(1).x, Centre(1).y, VK_RBUTTON);
    Click(Gap().x, Gap().y);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{Note(2, 0, 0x29), Note(5, 1, 0x3A), Note(2, -1, 0)}));
    EXPECT_EQ(view->GetCurrentKeyValue(), 0u);

    // Check marks outline keys until they are reset; look-ups by an unknown code change nothing.
    Move(Gap().x, Gap().y);
    view->SetKeyCheck(0x3B, 1);
    view->SetKeyCheck(0xFFFF, 1);
    EXPECT_EQ(view->GetCheckItemCount(), 1);
    view->Repaint();
    Paint();
    EXPECT_EQ(TopEdge(2), RGB(255, 255, 255));
    view->ResetAllItemCheck();
    Paint();
    EXPECT_EQ(TopEdge(2), kPictureGrey);
    EXPECT_EQ(view->GetSelectItem(), -1);
    view->ResetAllItemCheck(1);
    EXPECT_EQ(view->GetCheckItemCount(), 104);
}

TEST_F(KeyboardCtrlTest, OnceTheTimerTicksHoverChangesRequestNoRepaint)
{
    view->SetKeyboardCtrlMode(KeyboardCtrl::Custom);
    EXPECT_EQ(view->OnControlMouseMove(0, Centre(0)), 1);
    EXPECT_EQ(view->OnControlMouseMove(0, Centre(0)), 1); // still on the same key
    EXPECT_EQ(view->OnControlTimer(), 1);
    EXPECT_EQ(view->OnControlMouseMove(0, Centre(1)), 0);
    EXPECT_EQ(view->GetHoverItem(), 1);
}

TEST_F(KeyboardCtrlTest, UserLightModeClicksToggleBetweenBlackAndThePaintingColour)
{
    view->ResetAllItemsColor(0);
    view->SetCustomColor(RGB(250, 10, 20));
    ShowMode(KeyboardCtrl::UserLight);
    EXPECT_EQ(TopEdge(5), RGB(0, 0, 0));

    const CPoint p = Centre(5);
    Move(p.x, p.y);
    Click(p.x, p.y);
    EXPECT_EQ(view->GetKeyColor(keys[5].code), RGB(250, 10, 20));
    Paint();
    EXPECT_EQ(TopEdge(5), RGB(250, 10, 20));
    Click(p.x, p.y);
    EXPECT_EQ(view->GetKeyColor(keys[5].code), 0u);

    view->SetKeyColor(keys[7].code, RGB(1, 2, 3));
    view->SetKeyColor(0xFFFF, RGB(9, 9, 9));
    EXPECT_EQ(view->GetKeyColor(0xFFFF), 0u);
    const auto items = view->GetKeyItems();
    EXPECT_EQ(items[7].colour, RGB(1, 2, 3));
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const KEY_INFO& k) { return k.colour != 0; }), 1);
}

TEST_F(KeyboardCtrlTest, MusicModeShowsLiveColoursWrittenFromAnotherThread)
{
    ShowMode(KeyboardCtrl::Music);
    view->ResetAllItemsColor(RGB(0, 200, 0));
    Paint();
    EXPECT_EQ(TopEdge(0), RGB(0, 200, 0));
    EXPECT_EQ(TopEdge(103), RGB(0, 200, 0));

    // The worker writes 60 frames of every key while the UI thread hovers and paints.
    std::thread worker([this] {
        for (int frame = 1; frame <= 60; ++frame) {
            for (const LayoutKey& k : keys)
                view->SetKeyColor(k.code, RGB(0, 0, static_cast<BYTE>(frame * 4)));
            view->Repaint();
        }
    });
    for (int i = 0; i < 20; ++i) {
        Move(Centre(static_cast<size_t>(i)).x, Centre(static_cast<size_t>(i)).y);
        Paint();
    }
    worker.join();
    Paint();
    EXPECT_EQ(TopEdge(0), RGB(0, 0, 240));
    EXPECT_EQ(TopEdge(103), RGB(0, 0, 240));
}

// A live frame redraws and shows only the keys whose colour changed, and the result is what a
// full rebuild draws.
TEST_F(KeyboardCtrlTest, LiveColoursRepaintOnlyTheChangedKeys)
{
    const auto pending = [&] {
        RECT r;
        return GetUpdateRect(hwnd, &r, FALSE) ? CRect(r) : CRect();
    };
    const auto outline = [&](size_t i) {
        CRect r = view->GetRealRect(keys.at(i).rect);
        r.OffsetRect(kViewLeft, kViewTop);
        r.InflateRect(1, 1); // the 2-pixel pen straddles the key's edge
        return r;
    };
    for (int mode : {KeyboardCtrl::Music, KeyboardCtrl::UserLight}) {
        ShowMode(mode);
        const auto shade = static_cast<BYTE>(mode);
        view->SetKeyColor(keys[0].code, RGB(200, 10, shade));
        view->SetKeyColor(keys[5].code, RGB(10, shade, 200));
        view->SetKeyColor(keys[9].code, view->GetKeyColor(keys[9].code)); // unchanged: not redrawn
        view->Repaint();
        CRect both;
        both.UnionRect(outline(0), outline(5));
        EXPECT_EQ(pending(), both) << mode;
        Paint();
        EXPECT_EQ(TopEdge(0), RGB(200, 10, shade));
        EXPECT_EQ(TopEdge(5), RGB(10, shade, 200));
        const auto partial = host.Presented(hwnd);
        view->UpdateControl(1);
        Paint();
        EXPECT_EQ(host.Presented(hwnd), partial) << "a full rebuild draws the same pixels";

        // Nothing changed, or only the pointer moved: nothing to repaint.
        view->Repaint();
        EXPECT_EQ(view->OnControlMouseMove(0, Centre(static_cast<size_t>(mode - 100))), 0);
        EXPECT_TRUE(pending().IsRectEmpty()) << mode;
    }

    // A mode change rebuilds the whole view.
    view->SetKeyboardCtrlMode(KeyboardCtrl::Custom);
    EXPECT_EQ(pending(), view->GetRect());
    Paint();
    // Custom mode still shows the hovered key.
    EXPECT_EQ(view->OnControlMouseMove(0, Centre(4)), 1);
    Paint();
    EXPECT_EQ(TopEdge(4), RGB(255, 255, 255));

    // Keys whose outlines share pixels cannot be redrawn alone: the view is rebuilt.
    view->ClearItem();
    view->AddKeyItem(L"A", L"A", 4, CRect(100, 100, 150, 150), L"");
    view->AddKeyItem(L"B", L"B", 5, CRect(151, 100, 200, 150), L"");
    view->AddKeyItem(L"C", L"C", 6, CRect(300, 100, 350, 150), L"");
    ShowMode(KeyboardCtrl::Music);
    view->SetKeyColor(6, RGB(1, 2, 3));
    view->Repaint();
    EXPECT_LT(pending().Width(), 60);
    Paint();
    view->SetKeyColor(5, RGB(1, 2, 3));
    view->Repaint();
    EXPECT_EQ(pending(), view->GetRect());
}

TEST_F(KeyboardCtrlTest, AFrameSelectionReplacesTheChecksAndEndsWithCode24)
{
    view->SetKeyboardCtrlMode(KeyboardCtrl::Custom);
    view->EnableFrameSelect(1);
    const CPoint start = Centre(0); // Esc; F1 follows at x + 96
    EXPECT_EQ(view->OnControlRButtonDown(0, start), 1);

    struct Step {
        CPoint to;
        int checked;
    };
    const Step steps[] = {
        {{start.x + 10, start.y + 5}, 0},   // within the 20-pixel step: ignored
        {{start.x + 5, start.y + 40}, 0},   // 5 pixels wide: selects nothing
        {{start.x + 150, start.y + 10}, 3}, // Esc, F1 and F2
        {{start.x + 100, start.y + 10}, 2}, // back over fewer keys
    };
    for (const Step& s : steps) {
        view->OnControlMouseMove(MK_RBUTTON, s.to);
        EXPECT_EQ(view->GetCheckItemCount(), s.checked) << s.to.x << "," << s.to.y;
    }
    EXPECT_EQ(view->OnControlRButtonUp(0, CPoint(start.x + 100, start.y + 10)), 1);
    EXPECT_EQ(owner.notes, std::vector<std::string>{Note(24, 0, 0)});
    EXPECT_EQ(view->GetCheckItemCount(), 2);
}

TEST_F(KeyboardCtrlTest, LightModeAnimationFramesAndSettings)
{
    view->ClearItem();
    for (unsigned code = 1; code <= 3; ++code)
        view->AddKeyItem(L"", L"", code, CRect(0, 0, 10, 10), L"");
    const unsigned char data[6] = {0, 0, 0, 255, 255, 255};
    view->SetLightModeData(data, 6);
    view->SetKeyboardCtrlMode(KeyboardCtrl::Light);
    EXPECT_EQ(view->GetFrameCount(), 2);

    const std::pair<int, int> speeds[] = {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {-1, 1}};
    for (auto [speed, ticks] : speeds) {
        view->SetLightSpeed(speed);
        EXPECT_EQ(view->GetTicksPerFrame(), ticks) << speed;
    }
    view->SetLightSpeed(2);
    std::vector<int> frames;
    for (int t = 0; t < 7; ++t) {
        view->OnControlTimer();
        frames.push_back(view->GetCurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1, 1, 1, 0, 0}));

    view->SetLightModeData(data, 0);
    EXPECT_EQ(view->GetFrameCount(), 0);
    EXPECT_EQ(view->OnControlTimer(), 0);

    // A second brightness of the same value leaves the colours alone.
    view->SetMusicBrightness(100);
    EXPECT_EQ(view->GetKeyColor(1), 0xFFFF00u);
    view->SetKeyColor(1, 5);
    view->SetMusicBrightness(100);
    EXPECT_EQ(view->GetKeyColor(1), 5u);

    view->SetLightModeColor(1, 7);
    EXPECT_EQ(view->GetKeyColor(2), 0xFFFFFFu);
    view->SetLightModeColor(0, 7);
    EXPECT_EQ(view->GetKeyColor(2), 7u);

    // Only checked keys and the selected one take the selection colour.
    view->SetKeyCheck(1, 1);
    view->SetSelectItem(2);
    view->SetAllSelectColor(9);
    EXPECT_EQ(view->GetKeyColor(1), 9u);
    EXPECT_EQ(view->GetKeyColor(2), 7u);
    EXPECT_EQ(view->GetKeyColor(3), 9u);
}


TEST_F(KeyboardCtrlTest, TheTipBoxDrawsItsLinesOverTheSkinPicture)
{
    // A flat tip picture, so the box's middle shows its colour wherever no text covers it.
    corvane::test::Picture back{20, 20, std::vector<uint32_t>(400, 0xFF304050)};
    corvane::test::WritePng((skin.Path() / "skins" / "theme1" / "img_tip_bk.png").string(), back);
    view->EnableKBTips(true);
    view->SetTipKey(0x29, L"Key function", L"Mute");
    const CPoint esc = Centre(0);
    Move(esc.x, esc.y);
    Move(esc.x + 1, esc.y);
    CKeyboardTips* tips = view->GetTipWindow();
    ASSERT_NE(tips, nullptr);
    const auto px = host.Presented(tips->GetSafeHwnd());
    ASSERT_EQ(px.size(), static_cast<size_t>(CKeyboardTips::kWidth * CKeyboardTips::kHeight));
    const auto at = [&](int x, int y) { return px[static_cast<size_t>(y * CKeyboardTips::kWidth + x)]; };
    EXPECT_EQ(at(4, 50), 0xFF304050u) << "the picture's edge, left of every line";
    EXPECT_EQ(at(CKeyboardTips::kWidth - 1, 50) >> 24, 0u) << "the last column is left out";
    // Some pixel of each line's box is lighter than the picture: the text was drawn there.
    const int tops[] = {8, 35, 63};
    for (int top : tops) {
        int brightest = 0;
        for (int y = top; y < top + 20; ++y) {
            for (int x = 10; x < CKeyboardTips::kWidth - 10; ++x)
                brightest = std::max(brightest, static_cast<int>((at(x, y) >> 8) & 0xFF));
        }
        EXPECT_GT(brightest, 0x90) << top;
    }
}


// The K201 view in each mode against its golden picture. After a deliberate change of the
// drawing, look at the pictures written to golden-out/, then regenerate and review them:
//   CORVANE_UPDATE_GOLDEN=1 ctest --test-dir build/dev -R KeyboardCtrlTest.GoldenViews
TEST_F(KeyboardCtrlTest, GoldenViews)
{
    // A keyboard picture with its key caps, so the outlines can be judged against them.
    corvane::test::WritePng((skin.Path() / "skins" / "theme1" / "keyboard" / "k201.png").string(), K201Picture(keys, true));
    view->SetKeyboardImage(L"keyboard/k201.png");
    // Key labels in the library's own font, the same on every machine.
    manager.AddTempFont(Manager::GetFontName().GetString(), 106u);

    const auto shot = [&](const char* name) {
        Paint();
        RECT r;
        GetClientRect(hwnd, &r);
        const corvane::test::Picture actual{r.Width(), r.Height(), host.Presented(hwnd)};
        EXPECT_TRUE(corvane::test::MatchesGolden(std::string(CORVANE_TEST_DATA "/") + name + ".png", actual, 2, 40))
            << name;
    };

    ShowMode(KeyboardCtrl::None);
    shot("keyboard_none");

    CustomScene(*view, keys);
    shot("keyboard_custom");
    EndCustomScene(*view, keys);

    LightScene(*view, keys);
    ASSERT_EQ(view->GetCurrentFrame(), 1);
    shot("keyboard_light");

    UserLightScene(*view, keys);
    Paint();
    shot("keyboard_user_light");

    MusicScene(*view, keys);
    shot("keyboard_music");

    // The tip box of an assigned key.
    corvane::test::WritePng((skin.Path() / "skins" / "theme1" / "img_tip_bk.png").string(), TipBackground());
    TipScene(*view);
    Paint();
    const CPoint a = Centre(kTipKeyIndex);
    Move(a.x, a.y);
    Move(a.x + 1, a.y);
    ASSERT_NE(view->GetTipWindow(), nullptr);
    const corvane::test::Picture tip{CKeyboardTips::kWidth, CKeyboardTips::kHeight,
                                     host.Presented(view->GetTipWindow()->GetSafeHwnd())};
    EXPECT_TRUE(corvane::test::MatchesGolden(CORVANE_TEST_DATA "/keyboard_tip.png", tip, 2, 20));
}

} // namespace
} // namespace TarnUI::test
