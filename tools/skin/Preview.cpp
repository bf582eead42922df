/*
 * Puts together a 1280x720 mock-up of the main window from already drawn pictures, looked up by
 * file name. DrawPreview wraps the picture map, the font and the target's cairo context in a
 * Mockup, then calls FrameAndHeader, TabBar and KeyPage in that order, so each later layer paints
 * over the earlier ones. Mockup's Frame cuts one frame out of a strip, NineGrid splits a frame
 * into nine cells and stretches the edges and centre through Part, and Text sets the font size and
 * colour before drawing. Every lookup that misses returns quietly, so absent pictures simply leave
 * gaps.
 */
#include "tools/skin/Preview.h"

#include "tools/skin/Theme.h"
#include "tools/skin/Typeface.h"

namespace corvane::skin {

namespace {

using namespace theme;

class Mockup {
public:
    // Holds references to the map and the font, so both must outlive the Mockup. DrawPreview keeps
    // all three on its own stack for exactly that span.
    Mockup(const std::map<std::string, const Surface*>& pictures, const Typeface& font, cairo_t* cr)
        : m_pictures(pictures), m_font(font), m_cr(cr)
    {
    }

    // Frame i of n at its own size.
    void Frame(const std::string& name, int i, int n, double x, double y, bool stacked = false) const
    {
        const Surface* s = Find(name);
        if (!s)
            return;
        // A strip of n frames is split along its width, or along its height when stacked. For
        // example, a 120x30 picture with n = 4 gives 30x30 frames.
        const double w = stacked ? s->width() : s->width() / n, h = stacked ? s->height() / n : s->height();
        cairo_save(m_cr);
        cairo_rectangle(m_cr, x, y, w, h);
        cairo_clip(m_cr);
        // Shifting the source back by i frames lines frame i up with (x, y), and the clip keeps
        // the neighbouring frames out. For example, i = 2 with w = 30 puts the source at x - 60.
        cairo_set_source_surface(m_cr, s->surface(), stacked ? x : x - i * w, stacked ? y - i * h : y);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
    }

    // Frame i of n stretched as a nine-grid with the given borders (left, top, right, bottom).
    void NineGrid(const std::string& name, int i, int n, double x, double y, double w, double h, double l, double t,
                  double r, double b) const
    {
        const Surface* s = Find(name);
        if (!s)
            return;
        const double fw = s->width() / n, fh = s->height();
        // Four cut lines on each axis. For a 24-wide frame with 6-pixel borders drawn 189 wide,
        // the source cuts are 0, 6, 18, 24 and the destination cuts are x, x+6, x+183, x+189.
        // Corners therefore keep their size, edges stretch one way and the centre stretches both
        // ways.
        const double sx[4] = {0, l, fw - r, fw}, dx[4] = {x, x + l, x + w - r, x + w};
        const double sy[4] = {0, t, fh - b, fh}, dy[4] = {y, y + t, y + h - b, y + h};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const double sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
                const double dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
                // Cells that are empty in the source or the destination are skipped, which happens
                // when a border is zero or the borders fill the frame. This also keeps Part from
                // scaling by zero or dividing by a zero source size.
                if (sw > 0 && sh > 0 && dw > 0 && dh > 0)
                    Part(name, i * fw + sx[col], sy[row], sw, sh, dx[col], dy[row], dw, dh);
            }
        }
    }

    // A source rectangle of the picture stretched over a destination rectangle.
    void Part(const std::string& name, double sx, double sy, double sw, double sh, double x, double y, double w,
              double h) const
    {
        const Surface* s = Find(name);
        if (!s)
            return;
        cairo_save(m_cr);
        cairo_rectangle(m_cr, x, y, w, h);
        cairo_clip(m_cr);
        // Translating and then scaling maps the source span onto the destination. For example, a
        // 12-wide source cell over 183 pixels scales by 15.25, and the -sx, -sy offset is applied
        // in the scaled space.
        cairo_translate(m_cr, x, y);
        cairo_scale(m_cr, w / sw, h / sh);
        cairo_set_source_surface(m_cr, s->surface(), -sx, -sy);
        cairo_paint(m_cr);
        cairo_restore(m_cr);
    }

    void Text(const std::string& text, double x, double y, double w, double h, double size, const Rgba& colour,
              bool centred = true) const
    {
        m_font.Use(m_cr, size);
        SetColour(m_cr, colour);
        // Left-aligned text uses only x, y and h, so w matters only when centring.
        if (centred)
            m_font.DrawCentred(m_cr, text, x, y, w, h);
        else
            m_font.DrawLeft(m_cr, text, x, y, h);
    }

    void Veil(double x, double y, double w, double h, const Rgba& colour) const
    {
        cairo_rectangle(m_cr, x, y, w, h);
        SetColour(m_cr, colour);
        cairo_fill(m_cr);
    }

    cairo_t* cr() const { return m_cr; }

private:
    const Surface* Find(const std::string& name) const
    {
        const auto found = m_pictures.find(name);
        return found == m_pictures.end() ? nullptr : found->second;
    }

    const std::map<std::string, const Surface*>& m_pictures;
    const Typeface& m_font;
    cairo_t* m_cr;
};

void FrameAndHeader(const Mockup& m)
{
    m.Frame("main_bkg.png", 0, 1, 0, 0);
    const Rgba frameLine = Rgba::Hex(0xC8C8C8, 0.5);
    // Four 1-pixel lines, half transparent, outline the window's edge, so the caption is placed at
    // (1, 1), inside the line.
    m.Veil(0, 0, 1, 720, frameLine);
    m.Veil(0, 0, 1280, 1, frameLine);
    m.Veil(1279, 0, 1, 720, frameLine);
    m.Veil(0, 719, 1280, 1, frameLine);
    m.Frame("pic_caption.png", 0, 1, 1, 1);
    m.Frame("logo/logo.png", 0, 1, 14, 8);
    m.Text("VEXMOOR", 490, 10, 300, 30, 18, Rgba::Hex(0xC8C8C8));
    m.Frame("icon/icon_keyboard.png", 0, 1, 92, 11);
    m.Text("Custom keys", 130, 10, 200, 30, 15, White, false);
    // Frame indices are out of 4 here: the minimise button shows its frame 1, while the other two
    // show frame 0.
    m.Frame("main_sysbtn_website.png", 0, 4, 1130, 12);
    m.Frame("main_sysbtn_min.png", 1, 4, 1180, 12);
    m.Frame("main_sysbtn_close.png", 0, 4, 1230, 12);
}

// The column of tabs: the selected one in frame 2, the hovered one in frame 1.
void TabBar(const Mockup& m)
{
    m.Veil(1, 50, 75, 669, Rgba::Hex(0x000000, 0.25));
    const struct {
        const char* picture;
        const char* caption;
        double top;
        int state;
    } tabs[] = {{"icon/tab_home.png", "Home", 60, 0},
                {"icon/tab_customkey.png", "Keys", 141, 2},
                {"icon/tab_macro.png", "Macros", 222, 1},
                {"icon/tab_light.png", "Lighting", 303, 0},
                {"icon/tab_config.png", "Settings", 604, 0}};
    for (const auto& tab : tabs) {
        // Each tab sits in a 78-wide, 80-high slot. The 40-pixel icon is centred across at 1 + 19
        // = 20 and placed 7.5 down, leaving room for a 25-pixel caption band.
        m.Frame(tab.picture, tab.state, 3, 1 + (78 - 40) / 2, tab.top + (80 - 40 - 25) / 2.0);
        // The caption lands at top + 40 + 10 + 3 = top + 53. Any nonzero state, hovered or
        // selected, draws it in the accent.
        m.Text(tab.caption, 1, tab.top + 40 + (80 - 40 - 20) / 2.0 + 3, 78, 20, 13, tab.state ? Accent : White);
    }
}

void KeyPage(const Mockup& m)
{
    // The keyboard in custom mode: hovered and checked keys outlined in white.
    constexpr double kx = 140, ky = 120;
    m.Frame("keyboard/k201.png", 0, 1, kx, ky);
    cairo_t* cr = m.cr();
    struct Outline {
        double x, y, w;
    };
    // Offsets are relative to the keyboard picture's origin. The 1-pixel inset and the 42-pixel
    // height keep the 2-pixel stroke on the key's edge.
    for (const Outline& key : {Outline{2, 2, 44}, Outline{74, 122, 44}, Outline{626, 74, 92}}) {
        RoundedRect(cr, kx + key.x + 1, ky + key.y + 1, key.w - 2, 42, 6);
        SetColour(cr, White);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The tip box over the hovered key.
    m.NineGrid("img_tip_bk.png", 0, 1, kx + 40, ky - 96, 189, 99, 6, 6, 6, 6);
    m.Text("Q", kx + 50, ky - 88, 170, 20, 14, Rgba::Hex(0xC8C8C8));
    m.Text("Assigned to", kx + 50, ky - 61, 170, 20, 14, White);
    m.Text("Volume up", kx + 50, ky - 33, 170, 20, 18, White);

    // The key function picker: the media row, then a row of keys, one checked.
    constexpr double px = 140, py = 460;
    static const char* media[] = {"icon//icon_pc.png",       "icon//icon_cal.png",        "icon//icon_email.png",
                                  "icon//icon_multimedia.png", "icon//icon_playpause.png", "icon//icon_stop.png",
                                  "icon//icon_pre.png",      "icon//icon_next.png",       "icon//icon_vol_down.png",
                                  "icon//icon_vol_up.png",   "icon//icon_vol_mute.png",   "icon//icon_home.png",
                                  "icon//icon_web_refresh.png", "icon//icon_web_stop.png", "icon//icon_web_backward.png",
                                  "icon//icon_web_foreward.png", "icon//icon_favorites.png", "icon//icon_web_search.png"};
    for (int i = 0; i < 18; ++i) {
        const double x = px + i * 50;
        // Cells sit on a 50-pixel pitch and are 43x28. Cell 9 shows frame 2, cell 4 shows frame 1,
        // and the rest show frame 0. Each 20-pixel media icon is centred at 11.5 across.
        m.NineGrid("img_customkey.png", i == 9 ? 2 : i == 4 ? 1 : 0, 4, x, py, 43, 28, 8, 8, 8, 8);
        m.Frame(media[i], 0, 1, x + (43 - 20) / 2.0, py + 4);
    }
    static const char* keys[] = {"Esc", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    // The F-keys step 39 pixels, with an extra 26 between groups of four (195 to 260, 377 to 442),
    // which mimics a keyboard's function row. F6, at index 6, is shown in frame 1.
    const double keyX[] = {0, 78, 117, 156, 195, 260, 299, 338, 377, 442, 481, 520, 559};
    for (int i = 0; i < 13; ++i) {
        m.Frame("img_customkey.png", i == 6 ? 1 : 0, 4, px + keyX[i], py + 38);
        m.Text(keys[i], px + keyX[i], py + 38, 36, 28, 12, White);
    }

    // A row of everyday controls.
    constexpr double cy = 560;
    m.Frame("img_combobox.png", 0, 4, 140, cy);
    m.Text("English", 146, cy, 78, 32, 14, White, false);
    // Checkbox and radio strips have 8 frames. Frames 4 and 1 show two different states side by
    // side.
    m.Frame("btn_checkbox.png", 4, 8, 290, cy + 6);
    m.Text("Start with the desktop", 318, cy, 200, 32, 14, White, false);
    m.Frame("btn_radiobox.png", 4, 8, 500, cy + 6);
    m.Text("Hide", 528, cy, 60, 32, 14, White, false);
    m.Frame("btn_radiobox.png", 1, 8, 580, cy + 6);
    m.Text("Exit", 608, cy, 60, 32, 14, White, false);
    for (int i = 0; i < 4; ++i)
        m.Frame("btn_direction_left.png", i == 1 ? 4 : i == 2 ? 1 : 0, 8, 680 + i * 40, cy);
    m.Frame("btn_apply.png", 0, 4, 900, cy + 1);
    m.Text("Apply", 900, cy + 1, 100, 30, 14, White);
    m.Frame("btn_apply.png", 1, 4, 1010, cy + 1);
    m.Text("Reset", 1010, cy + 1, 100, 30, 14, White);
    // Update uses frame 3 with grey text, next to Apply in frame 0 and Reset in frame 1.
    m.Frame("btn_apply.png", 3, 4, 1120, cy + 1);
    m.Text("Update", 1120, cy + 1, 100, 30, 14, Rgba::Hex(0x808080));

    // A slider at 60 %, its track drawn as the slider draws it: the empty lower half stretched,
    // the filled upper half copied from its left end.
    constexpr double sx = 140, sy = 620, sw = 400, thumb = 20;
    // The thumb travels the track less its own width: (400 - 20) * 0.6 = 228.
    const double offset = (sw - thumb) * 0.6;
    // The lower 6-pixel row of the slider picture, 480 pixels of it, is squeezed onto 380 pixels
    // starting 12 in.
    m.Part("img_slider.png", 0, 6, 480, 6, sx + 12, sy + 15, sw - 20, 6);
    // The upper row's left 238 pixels are copied at scale 1, from 10 in up to the thumb, so only
    // the part left of the thumb looks filled.
    m.Part("img_slider.png", 0, 0, offset + 10, 6, sx + 10, sy + 15, offset + 10, 6);
    m.Frame("img_slider_thumb.png", 1, 4, sx + offset, sy);
    m.Text("Brightness 3", sx, sy + 36, sw, 20, 14, TextDim);
    m.Frame("icon/icon_battery_bkg.png", 0, 1, 1100, 630);
    // The fill is drawn whole over the outline at the same origin, which reads as a full battery
    // beside the "100%" label.
    m.Frame("icon/icon_batteryvalue.png", 0, 1, 1100, 630);
    m.Text("100%", 1100, 630, 40, 20, 12, White);
    m.Frame("icon/mode_usb.png", 0, 1, 1160, 628);
}

} // namespace

Surface DrawPreview(const std::map<std::string, const Surface*>& pictures, const Typeface& font)
{
    // The order matters: the background is painted first, and the tab bar's veil and the page
    // controls go over it.
    Surface s(1280, 720);
    const Mockup m(pictures, font, s.cr());
    FrameAndHeader(m);
    TabBar(m);
    KeyPage(m);
    return s;
}

} // namespace corvane::skin
