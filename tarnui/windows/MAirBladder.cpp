/*
 * Shows a balloon tip in a layered, non-activating tool window. Create makes the window once, and
 * each changed SetAirBladderMsg call places, sizes, shapes and draws it. FitRect uses the mode to
 * decide where the box sits around the anchor point. AutoFit moves the window there topmost,
 * rounds its corners with a region and calls Paint. Paint renders the background and text into
 * m_canvas and pushes it with PushLayered. Types other than kStayType hide when the hide timer
 * fires, and focus loss hides the balloon except in mode 5.
 */
#include "tarnui/windows/MAirBladder.h"

#include "tarnui/core/MRender.h"
#include "tarnui/windows/PushLayered.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {

constexpr DWORD kBalloonStyle = 0x96000080 & ~WS_VISIBLE;
constexpr float kFontSize = 14.0f;
constexpr gp::ARGB kTextColour = 0xFE141414;
constexpr int kBorder = 6;
constexpr int kCornerRadius = 3;

int LineCount(const CString& text)
{
    // The line count is one more than the number of newlines, so "" gives 1 and "a\nb" gives 2.
    return 1 + static_cast<int>(std::count(text.GetString(), text.GetString() + text.GetLength(), L'\n'));
}

} // namespace

MAirBladder::~MAirBladder()
{
    m_canvas.Free();
}

bool MAirBladder::Create(HWND owner, gp::Image* background, const gp::FontFamily* font)
{
    m_background = background;
    m_font = font;
    // The initial 10x10 rect is a placeholder that AutoFit replaces.
    return MWindow::Create(owner, L"AirBladder Window", kBalloonStyle, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                           CRect(0, 0, 10, 10)) != nullptr;
}

int MAirBladder::SetAirBladderMsg(const wchar_t* text, POINT at, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode)
{
    // Null text is treated as empty.
    const CString value = text ? text : L"";
    // An identical repeat changes nothing, including the hide timer, which keeps its earlier
    // countdown.
    if (m_set && value == m_text && at.x == m_at.x && at.y == m_at.y && type == m_type && mode == m_mode)
        return 1;
    m_set = true;
    m_text = value;
    m_at = at;
    m_type = type;
    m_mode = mode;
    AutoFit();
    if (type != kStayType)
        SetTimer(kHideTimer, kHideAfterMs);
    else
        KillTimer(kHideTimer);
    return 1;
}

CRect MAirBladder::FitRect() const
{
    gp::Font font(m_font, kFontSize, gp::FontStyleRegular, gp::UnitPixel);
    const CSize text = MRender::GetTextBounds(font, m_text);
    const int lines = LineCount(m_text);
    // The height is the line count times the height of a single "A", so three lines at 17 pixels
    // give 51.
    const int lineHeight = MRender::GetTextBounds(font, CString(L"A")).cy;
    const int w = text.cx;
    const int h = lines * lineHeight;
    const int x = m_at.x;
    const int y = m_at.y;
    // In mode 4, a box of w = 100 and h = 20 at (300,200) is centred above the anchor as
    // (235,160,365,200). Unknown modes give an empty rect, which Paint then skips.
    switch (m_mode) {
    case 1:
        return CRect(x, y - h / 2 - 10, x + w + 40, y + h / 2 + 10);
    case 2:
        return CRect(x - w - 40, y - 27, x, y + h - 7);
    case 3:
        return CRect(x - 25, y, x + w + 15, y + h + 30);
    case 4:
        return CRect(x - (w + 30) / 2, y - h - 20, x + (w + 30) / 2, y);
    case 5:
        return CRect(x, y - 10, x + w + 40, y + h - 45);
    default:
        return CRect();
    }
}

void MAirBladder::AutoFit()
{
    if (!m_hwnd)
        return;
    m_lines = LineCount(m_text);
    // Mode 5 counts two lines fewer, but at least one. This affects only text alignment in Paint,
    // since FitRect counts the lines itself.
    if (m_mode == 5)
        m_lines = std::max(1, m_lines - 2);
    const CRect r = FitRect();
    SetWindowPos(HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The region is one pixel larger than the window so the rounding includes the right and bottom
    // edges.
    SetWindowRgn(m_hwnd, CreateRoundRectRgn(0, 0, r.Width() + 1, r.Height() + 1, kCornerRadius, kCornerRadius), TRUE);
    Paint();
}

void MAirBladder::Paint()
{
    const CRect client = GetClientRect();
    // A client of one pixel or less, as an empty fit produces, is not drawn.
    if (client.Width() <= 1 || client.Height() <= 1)
        return;
    HDC screen = GetDC(nullptr);
    m_canvas.Create(screen, client.Width(), client.Height(), true);
    ReleaseDC(nullptr, screen);
    {
        gp::Graphics g(m_canvas.DC());
        // Clearing to transparent leaves everything not painted below see-through.
        g.Clear(gp::Color(0));
        const CRect back(0, 0, client.Width() - 1, client.Height() - 1);
        if (m_background) {
            MRender::DrawImageFrame(g, m_background, back, 0, 0, static_cast<int>(m_background->GetWidth()),
                                    static_cast<int>(m_background->GetHeight()), kBorder);
        } else {
            gp::SolidBrush fill{gp::Color(0xFFF4F4F4)};
            g.FillRectangle(&fill, gp::Rect{back.left, back.top, back.Width(), back.Height()});
        }
        gp::Font font(m_font, kFontSize, gp::FontStyleRegular, gp::UnitPixel);
        gp::StringFormat format;
        // Single lines and mode 4 are centred horizontally; all other text is left-aligned, and
        // every line is centred vertically.
        const bool centred = m_lines == 1 || m_mode == 4;
        format.SetAlignment(centred ? gp::StringAlignmentCenter : gp::StringAlignmentNear);
        format.SetLineAlignment(gp::StringAlignmentCenter);
        g.SetTextRenderingHint(gp::TextRenderingHintClearTypeGridFit);
        gp::SolidBrush text{gp::Color(kTextColour)};
        // The text box keeps 8 pixels clear on each side.
        const gp::RectF box{8.0f, 0.0f, static_cast<gp::REAL>(client.Width() - 16), static_cast<gp::REAL>(client.Height())};
        g.DrawString(m_text.GetString(), -1, &font, box, &format, &text);
    }
    // Pushing the canvas is what shows the content, since WM_PAINT below only validates.
    PushLayered(m_hwnd, m_canvas.DC(), client.Size());
}

LRESULT MAirBladder::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_TIMER:
        if (wparam == kHideTimer) {
            // The timer fires once: the first tick kills it and hides the balloon.
            KillTimer(kHideTimer);
            ShowWindow(SW_HIDE);
            return 0;
        }
        break;
    case WM_KILLFOCUS:
        // Mode 5 balloons stay visible when focus moves away.
        if (m_mode != 5)
            ShowWindow(SW_HIDE);
        break;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The update region is validated so WM_PAINT is not sent again.
        BeginPaint(m_hwnd, &ps);
        EndPaint(m_hwnd, &ps);
        return 0;
    }
    default:
        break;
    }
    return MWindow::OnWindowMessage(msg, wparam, lparam);
}

} // namespace TarnUI
