/*
 * Checks the colour pickers, the device list and the battery, each with its pictures written
 * before it is created. COLORREF values are 0x00BBGGRR, so the wheel's red quarter reads 0x0000FF,
 * while Pixel and the written pictures use red in the high byte. The wheel picks from its picture
 * under a press, the palette maps position to hue, saturation and brightness through MPalette's
 * conversions, which HsvTest checks on their own, and the swatch and DPI controls keep one pick
 * per set or group. Colour picks reach the owner as code 27 with the COLORREF as the last value.
 */
#include "ControlFixture.h"

#include "tarnui/controls/BatteryCtrl.h"
#include "tarnui/controls/CDeviceCtrl.h"
#include "tarnui/controls/CColorPalette.h"
#include "tarnui/controls/CColorSelect.h"
#include "tarnui/controls/CirclePalette.h"
#include "tarnui/controls/DPIControl.h"
#include "tarnui/controls/MPalette.h"

#include <cmath>
#include <tuple>

namespace TarnUI::test {
namespace {

// A 140 x 140 wheel at (20, 20): its centre is (90, 90), its marker starts at (120..130, 50..60).
// Its picture is four quarters: red top-left, green top-right, blue bottom-left, white
// bottom-right.
class WheelTest : public ControlFixture {
protected:
    CirclePalette* Wheel()
    {
        // Builds the quarters pixel by pixel as 0xAARRGGBB and saves the PNG where SetImage finds
        // it by name.
        corvane::test::Picture p{140, 140, std::vector<uint32_t>(140 * 140)};
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 140; ++x)
                p.pixels[static_cast<size_t>(y * 140 + x)] =
                    y < 70 ? (x < 70 ? 0xFFFF0000 : 0xFF00FF00) : (x < 70 ? 0xFF0000FF : 0xFFFFFFFF);
        EXPECT_TRUE(corvane::test::WritePng((temp.Path() / "skins/theme1/wheel.png").string(), p));
        auto* wheel = Create<CirclePalette>(L"CirclePalette", 107, CRect(20, 20, 160, 160));
        EXPECT_EQ(wheel->SetImage(L"wheel.png", 1), 1);
        return wheel;
    }
};

TEST_F(WheelTest, APressInsideTheWheelPicksThePicturesColourUnderIt)
{
    CirclePalette* wheel = Wheel();
    EXPECT_EQ(wheel->GetSelectColor(), 0x0000FFu); // red until the user picks
    EXPECT_EQ(wheel->GetThumbRect(), CRect(120, 50, 130, 60));
    struct Case {
        const char* what;
        CPoint at;
        COLORREF colour;
        bool reported;
    };
    // The picture starts at (20, 20), so (126, 55) reads picture pixel (106, 35) in green, (60,
    // 120) reads (40, 100) in blue and (120, 120) reads (100, 100) in white; a press at the
    // marker's centre keeps red unreported, and (159, 120), 69 and 30 from the centre or about 75
    // away, lies outside the wheel and changes nothing.
    const Case cases[] = {
        {"the marker's own place", CPoint(125, 55), 0x0000FF, false},
        {"one pixel beside it: green quarter", CPoint(126, 55), 0x00FF00, true},
        {"blue quarter", CPoint(60, 120), 0xFF0000, true},
        {"white quarter", CPoint(120, 120), 0xFFFFFF, true},
        {"70 pixels from the centre", CPoint(160 - 1, 90 + 30), 0xFFFFFF, false},
        {"red quarter", CPoint(50, 50), 0x0000FF, true},
    };
    for (const Case& c : cases) {
        owner.notes.clear();
        wheel->OnControlLButtonDown(0, c.at);
        wheel->OnControlLButtonUp(0, c.at);
        EXPECT_EQ(wheel->GetSelectColor(), c.colour) << c.what;
        EXPECT_EQ(owner.notes, c.reported ? std::vector<std::string>{"107:27:0:" + std::to_string(c.colour)}
                                          : std::vector<std::string>{})
            << c.what;
    }
    // The distance from the centre is the straight-line length cut to an integer: 30 and 40 give
    // 50.
    EXPECT_EQ(wheel->GetDistanse(CPoint(90 + 30, 90 + 40)), 50);
    EXPECT_EQ(wheel->GetDistanse(CPoint(91, 91)), 1); // 1.41 truncated
}

TEST_F(WheelTest, DraggingTheMarkerIgnoresSmallSteps)
{
    CirclePalette* wheel = Wheel();
    wheel->OnControlLButtonDown(0, CPoint(125, 55)); // on the marker
    EXPECT_EQ(wheel->GetThumbState(), 2);
    // A step of 5 on each axis, about 7 pixels long, is ignored, while 6 on one axis moves the
    // marker by 6; only that move is reported.
    EXPECT_EQ(wheel->OnControlMouseMove(MK_LBUTTON, CPoint(130, 60)), 1); // 5 and 5: ignored
    EXPECT_EQ(wheel->GetThumbRect(), CRect(120, 50, 130, 60));
    wheel->OnControlMouseMove(MK_LBUTTON, CPoint(125, 61)); // 6 down
    EXPECT_EQ(wheel->GetThumbRect(), CRect(120, 56, 130, 66));
    EXPECT_EQ(owner.notes.size(), 1u);
    wheel->OnControlLButtonUp(0, CPoint(0, 0));
    EXPECT_EQ(wheel->GetThumbState(), 0);
}

// A 200 x 200 device list at (10, 10) with the two-frame row picture.
class DeviceTest : public ControlFixture {
protected:
    CDeviceCtrl* Devices()
    {
        // The first colour draws known rows and the second the connected one, as the pixel checks
        // show.
        Strip("device.png", 30, 30, {0xFF303030, 0xFF2080F0});
        auto* devices = Create<CDeviceCtrl>(L"CDeviceCtrl", 40, CRect(10, 10, 210, 210));
        EXPECT_EQ(devices->SetImage(L"device.png", 2), 1);
        devices->AddDevice(L"K1", 0, 0, 120, true);
        devices->AddDevice(L"K2", 0, 0, 201, true);
        devices->AddDevice(L"K3", 0, 0, 202, true);
        // Hidden is added with false and never gets a row rectangle.
        devices->AddDevice(L"Hidden", 0, 0, 300, false);
        return devices;
    }
};

TEST_F(DeviceTest, ConnectedModelsComeFirstAndKnownOnesFollowGreyed)
{
    CDeviceCtrl* devices = Devices();
    Paint();
    // 0x090D13 is read wherever nothing is drawn.
    EXPECT_EQ(Pixel(20, 20), 0x090D13u); // nothing drawn while none is connected
    devices->SetDeviceState(201, 1);
    EXPECT_EQ(devices->GetConnectCount(), 1);
    EXPECT_EQ(devices->GetCurDeviceType(), 201);
    // Connecting type 201 puts K2, item 1, in the first slot, and the others follow in order, rows
    // 38 high and 50 apart.
    EXPECT_EQ(devices->GetItemRect(1), CRect(0, 0, 200, 38));
    EXPECT_EQ(devices->GetItemRect(0), CRect(0, 50, 200, 88));
    EXPECT_EQ(devices->GetItemRect(2), CRect(0, 100, 200, 138));
    EXPECT_EQ(devices->GetItemRect(3), CRect());
    Paint();
    // Client (20, 20) is (10, 10) in the list, in the first row; (20, 70) is list y 60, inside
    // K1's row at 50..88; (20, 200) is list y 190, below the last row.
    EXPECT_EQ(Pixel(20, 20), 0x2080F0u);  // the connected row's frame
    EXPECT_EQ(Pixel(20, 70), 0x303030u);  // a known row's frame
    EXPECT_EQ(Pixel(20, 200), 0x090D13u); // below the rows

    // A type no item has only recounts.
    devices->SetDeviceState(999, 1);
    EXPECT_EQ(devices->GetConnectCount(), 1);
    EXPECT_EQ(devices->GetCurDeviceType(), 201);

    devices->ResetAllState();
    EXPECT_EQ(devices->GetConnectCount(), 0);
    EXPECT_EQ(devices->GetCurDeviceType(), 0);
    Paint();
    EXPECT_EQ(Pixel(20, 20), 0x090D13u);
}

TEST_F(DeviceTest, APressOnARowMakesItCurrentAndReportsItsIndex)
{
    CDeviceCtrl* devices = Devices();
    devices->SetDeviceState(201, 1);
    Paint();
    // List y 60 lies in K1's row at 50..88, which is item 0.
    Move(50, 10 + 60); // K1, the first known row
    EXPECT_EQ(devices->GetHoverIndex(), 0);
    Click(50, 10 + 60);
    EXPECT_EQ(devices->GetCurIndex(), 0);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"40:1:0:0"}));
    // List y 42 lies between the row ending at 38 and the next starting at 50.
    Move(50, 10 + 42); // the gap between rows
    EXPECT_EQ(devices->GetHoverIndex(), -1);
    Click(50, 10 + 42);
    EXPECT_EQ(owner.notes.size(), 1u);
    // ClearList also resets the current index and type.
    devices->ClearList();
    EXPECT_EQ(devices->GetCurIndex(), -1);
    EXPECT_EQ(devices->GetCurDeviceType(), 0);
}

// A battery at (10, 10): a 40 x 20 outline, a 40 x 20 fill and a 10 x 10 charging symbol.
class BatteryTest : public ControlFixture {
protected:
    BatteryCtrl* Battery()
    {
        Strip("outline.png", 40, 20, {0xFF404040});
        Strip("fill.png", 40, 20, {0xFF20E020});
        Strip("charging.png", 10, 10, {0xFFFFFF00});
        // Created through the manager with a dynamic_cast, so a wrong type shows up as null.
        auto* battery = dynamic_cast<BatteryCtrl*>(manager.CreateControl(&owner, L"BatteryCtrl", 5, CRect(10, 10, 70, 30)));
        EXPECT_NE(battery, nullptr);
        EXPECT_EQ(battery->SetImage(L"outline.png", 1), 1);
        EXPECT_EQ(battery->SetBatteryIcon(L"fill.png", L"charging.png"), 1);
        return battery;
    }
};

TEST_F(BatteryTest, TheFillIsCutToTheLevelAndChargingShowsTheSymbol)
{
    BatteryCtrl* battery = Battery();
    struct Case {
        const char* what;
        int level;
        int charging;
        COLORREF at5;     // inside the fill's first quarter
        COLORREF at35;    // near the outline's right end
        COLORREF symbol;  // beside the outline
    };
    // The fill is 40 wide, so level 25 covers its first 10 pixels: x 5 lies in the fill and x 38
    // shows the outline, while at 100 both show the fill; the symbol is read at x 50, 10 past the
    // outline's right end.
    const Case cases[] = {
        {"level 0, not charging: the outline only", 0, 0, 0x404040, 0x404040, 0x090D13},
        {"level 25", 25, 0, 0x20E020, 0x404040, 0x090D13},
        {"charging at 25", 25, 1, 0x20E020, 0x404040, 0xFFFF00},
        {"full", 100, 0, 0x20E020, 0x20E020, 0x090D13},
    };
    for (const Case& c : cases) {
        battery->SetBatteryInfo(c.level, c.charging);
        Paint();
        EXPECT_EQ(Pixel(10 + 5, 10 + 2), c.at5) << c.what;
        EXPECT_EQ(Pixel(10 + 38, 10 + 2), c.at35) << c.what;
        EXPECT_EQ(Pixel(10 + 40 + 5 + 5, 10 + 10), c.symbol) << c.what;
    }
}

TEST(HsvTest, ColoursGoRoundTripThroughHueSaturationAndBrightness)
{
    struct Case {
        double hue, saturation, value;
        COLORREF colour;
    };
    const Case cases[] = {
        {0, 1, 1, 0x0000FF},   {120, 1, 1, 0x00FF00}, {240, 1, 1, 0xFF0000}, {60, 1, 1, 0x00FFFF},
        {0, 0, 1, 0xFFFFFF},   {0, 0, 0, 0x000000},   {300, 1, 0.5, 0x800080}, {-60, 1, 1, 0xFF00FF},
    };
    for (const Case& c : cases) {
        // Hue is in degrees and wraps, -60 giving the same magenta as 300, and half brightness
        // gives 0x80 in each lit channel; converting back and then forward again must return the
        // same COLORREF.
        EXPECT_EQ(MPalette::HsvToColor(c.hue, c.saturation, c.value), c.colour) << c.hue;
        double h = 0, s = 0, v = 0;
        MPalette::ColorToHsv(c.colour, h, s, v);
        EXPECT_EQ(MPalette::HsvToColor(h, s, v), c.colour) << c.hue;
    }
}

using PaletteTest = ControlFixture;

TEST_F(PaletteTest, TheFieldPicksHueAndSaturationAndTheBarTheBrightness)
{
    // 181 wide: x 0..180 spans hue 0..360 in steps of 2 degrees; field 101 high, bar 20 below.
    auto* palette = Create<MPalette>(L"MPalette", 30, CRect(10, 10, 191, 10 + 101 + MPalette::kGap + 20));
    // Fixes the field at 101 high, leaving the space below for the gap and the 20-high bar.
    palette->SetPalletHeight(101);
    Paint();
    palette->OnControlLButtonDown(0, CPoint(10 + 60, 10)); // hue 120, full saturation
    palette->OnControlLButtonUp(0, CPoint(10 + 60, 10));
    EXPECT_EQ(palette->GetSelectColor(), 0x00FF00u);
    palette->OnControlLButtonDown(0, CPoint(10 + 60, 10 + 100)); // saturation 0
    palette->OnControlMouseMove(MK_LBUTTON, CPoint(10 + 60, 10 + 50)); // dragged up to half
    palette->OnControlLButtonUp(0, CPoint(10 + 60, 10 + 50));
    // The bottom of the field gives saturation 0, white, and dragging to y 50 gives half, so red
    // and blue rise to 0x80 under full green.
    EXPECT_EQ(palette->GetSelectColor(), 0x80FF80u);
    palette->OnControlLButtonDown(0, CPoint(10, 10 + 101 + MPalette::kGap + 5)); // darkest
    EXPECT_EQ(palette->GetSelectColor(), 0u);
    // The picks in order: 65280 is 0x00FF00, 16777215 is white, 8454016 is 0x80FF80, and 0 is
    // black from the bar's left end.
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"30:27:0:65280", "30:27:0:16777215", "30:27:0:8454016",
                                                    "30:27:0:0"}));
    palette->SetSelectColor(0xFF0000);
    // 0xFF0000 as a COLORREF is blue, hue 240.
    EXPECT_DOUBLE_EQ(palette->GetHue(), 240);
}

TEST_F(PaletteTest, PresetSwatchesPickTheirColour)
{
    auto* presets = Create<CColorSelect>(L"CColorSelect", 31, CRect(10, 10, 300, 30));
    presets->SetColors({0x0000FF, 0x00FF00, 0xFF0000});
    // Swatches are 24 apart from the control's left edge, so x = 10 + 2 x 24 + 5 hits swatch 2,
    // whose colour 16711680 is 0xFF0000.
    presets->OnControlLButtonDown(0, CPoint(10 + 2 * 24 + 5, 20));
    EXPECT_EQ(presets->GetColorIndex(), 2);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"31:27:0:16711680"}));
    EXPECT_EQ(presets->OnControlLButtonDown(0, CPoint(10 + 3 * 24 + 5, 20)), 0); // past the last swatch
    // A colour that matches no swatch clears the index but is kept; SetColorIndex answers 0 for 3,
    // one past the last swatch.
    presets->SetSelectColor(0x123456);
    EXPECT_EQ(presets->GetColorIndex(), -1);
    EXPECT_EQ(presets->GetSelectColor(), 0x123456u);
    EXPECT_EQ(presets->SetColorIndex(3), 0);
    EXPECT_EQ(presets->SetColorIndex(1), 1);
    EXPECT_EQ(presets->GetSelectColor(), 0x00FF00u);
}

TEST_F(PaletteTest, TheCompositePickerShowsThePickInItsBoxesAndReportsIt)
{
    auto* picker = Create<CColorPalette>(L"CColorPalette", 32, CRect(10, 10, 330, 160));
    ASSERT_NE(picker->GetPalette(), nullptr);
    for (int c = 0; c < 3; ++c)
        ASSERT_NE(picker->GetBox(c), nullptr);
    // 0x336699 as a COLORREF is red 0x99 = 153, green 0x66 = 102 and blue 0x33 = 51; boxes 0 and 2
    // show red and blue.
    picker->SetSelectColor(0x336699);
    EXPECT_EQ(picker->GetBox(0)->GetControlTitle(), L"153");
    EXPECT_EQ(picker->GetBox(2)->GetControlTitle(), L"51");
    const CRect field = picker->GetPalette()->GetRect();
    // The field's top-left corner is hue 0 at full saturation; the brightness of 153 is kept, so
    // the pick is red 153 with green down to 0.
    picker->GetPalette()->OnControlLButtonDown(0, field.TopLeft()); // red, keeping the brightness
    EXPECT_EQ(picker->GetSelectColor(), 0x000099u);
    EXPECT_EQ(picker->GetBox(0)->GetControlTitle(), L"153");
    EXPECT_EQ(picker->GetBox(1)->GetControlTitle(), L"0");
    EXPECT_EQ(owner.notes.back(), "32:27:0:153");
}

TEST_F(PaletteTest, CheckedSwatchesAreExclusiveWithinTheirGroup)
{
    DPIControl* a = nullptr;
    DPIControl* b = nullptr;
    DPIControl* other = nullptr;
    for (auto [slot, group, x] : {std::tuple{&a, L"DPI", 10}, std::tuple{&b, L"DPI", 60}, std::tuple{&other, L"X", 110}}) {
        // Each id is 50 plus x, so a is 60, b 110 and other 160; all three go into manager group
        // 1, but only a and b share the group name DPI.
        auto* c = new DPIControl(&owner, static_cast<unsigned>(50 + x), CRect(x, 10, x + 40, 40));
        c->SetManager(&manager);
        manager.AddControl(1, c);
        c->SetGroupName(group);
        *slot = c;
    }
    b->SetDPIValue(1600);
    a->SetCheck(1);
    other->SetCheck(1);
    // Pressing b checks it, unchecks a in the same group and reports code 2 with its DPI value
    // 1600 as the first value.
    b->OnControlLButtonDown(0, CPoint(70, 20));
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(other->GetCheck(), 1);
    EXPECT_EQ(owner.notes, (std::vector<std::string>{"110:2:1600:0"}));
    // ResetGroupCheck clears the checks in b's group only.
    b->ResetGroupCheck();
    EXPECT_EQ(b->GetCheck(), 0);
    EXPECT_EQ(other->GetCheck(), 1);
}

// The wheel, the other pickers, a device list and a battery side by side.
// Regenerate after a deliberate drawing change:
//   CORVANE_UPDATE_GOLDEN=1 ctest --test-dir build/dev -R PaletteGolden
TEST_F(PaletteTest, PaletteGoldenPickersDevicesAndBattery)
{
    const CString font = Manager::GetFontName();
    Manager::SetFontName(L"Open Sans");
    // A colour wheel: hue around the centre, saturation outwards, the window's colour outside.
    corvane::test::Picture p{140, 140, std::vector<uint32_t>(140 * 140)};
    for (int y = 0; y < 140; ++y) {
        for (int x = 0; x < 140; ++x) {
            // Each pixel takes its angle around the centre at 69.5 as the hue and its distance
            // over 69 as the saturation; pixels beyond 69 take the background colour.
            const double dx = x - 69.5, dy = y - 69.5;
            const double r = std::hypot(dx, dy);
            if (r > 69) {
                p.pixels[static_cast<size_t>(y * 140 + x)] = 0xFF090D13;
                continue;
            }
            const COLORREF c = MPalette::HsvToColor(std::atan2(dy, dx) * 180 / 3.14159265358979, r / 69, 1);
            // Repacks the COLORREF's channels as 0xAARRGGBB for the PNG.
            p.pixels[static_cast<size_t>(y * 140 + x)] =
                0xFF000000u | (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
        }
    }
    ASSERT_TRUE(corvane::test::WritePng((temp.Path() / "skins/theme1/wheel.png").string(), p));
    auto* wheel = Create<CirclePalette>(L"CirclePalette", 1, CRect(10, 10, 150, 150));
    ASSERT_EQ(wheel->SetImage(L"wheel.png", 1), 1);
    // Presses at picture pixel (50, 100), below and left of the centre, to pick a colour before
    // the paint.
    wheel->OnControlLButtonDown(0, CPoint(60, 110));

    auto* palette = Create<MPalette>(L"MPalette", 2, CRect(160, 10, 340, 130));
    palette->SetPalletHeight(90);
    palette->SetSelectColor(0x2080F0);
    auto* presets = Create<CColorSelect>(L"CColorSelect", 3, CRect(160, 140, 390, 160));
    presets->SetColorIndex(2);

    Strip("device.png", 30, 30, {0xFF303030, 0xFF2080F0});
    auto* devices = Create<CDeviceCtrl>(L"CDeviceCtrl", 4, CRect(10, 170, 200, 290));
    devices->SetImage(L"device.png", 2);
    devices->AddDevice(L"K201", 0, 0, 201, true);
    devices->AddDevice(L"K120", 0, 0, 120, true);
    devices->SetDeviceState(201, 1);

    Strip("outline.png", 40, 20, {0xFF404040});
    Strip("fill.png", 40, 20, {0xFF20A040});
    auto* battery = dynamic_cast<BatteryCtrl*>(manager.CreateControl(&owner, L"BatteryCtrl", 5, CRect(220, 200, 300, 220)));
    ASSERT_NE(battery, nullptr);
    battery->SetImage(L"outline.png", 1);
    // An empty charging picture is passed; the battery is not charging here, so no symbol is
    // needed.
    battery->SetBatteryIcon(L"fill.png", L"");
    battery->SetBatteryInfo(60, 0);
    Paint();
    corvane::test::Picture picture{400, 300, host.Presented(hwnd)};
    EXPECT_TRUE(corvane::test::MatchesGolden(CORVANE_TEST_DATA "/pickers.png", picture, 2, 8));
    Manager::SetFontName(font);
}

} // namespace
} // namespace TarnUI::test
