#include "tarnui/keyboard/CKeyboardTips.h"

#include "tarnui/core/MRender.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/windows/PushLayered.h"

namespace TarnUI {

using namespace tarn;

namespace {

constexpr DWORD kTipStyle = 0x96000080 & ~WS_VISIBLE;
constexpr int kCornerRadius = 3;
constexpr int kBorder = 6;

struct Line {
    float top;
    float size;
    gp::ARGB colour;
};
constexpr Line kLines[3] = {{8, 14, 0xFFC8C8C8}, {35, 14, 0xFFFFFFFF}, {63, 18, 0xFFFFFFFF}};
constexpr float kLineLeft = 10;
constexpr float kLineHeight = 20;

} // namespace

CKeyboardTips::~CKeyboardTips()
{
    m_canvas.Free();
}

bool CKeyboardTips::Create(HWND owner, gp::Image* background, const gp::FontFamily* font)
{
    m_background = background;
    m_font = font;
    if (!MWindow::Create(owner, L"KeyboardTip Window", kTipStyle, WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                         CRect(0, 0, kWidth, kHeight)))
        return false;
    ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
    SetWindowRgn(m_hwnd, CreateRoundRectRgn(0, 0, kWidth + 1, kHeight + 1, kCornerRadius, kCornerRadius), TRUE);
    return true;
}

const CString& CKeyboardTips::GetLine(int line) const
{
    return m_lines[line >= 0 && line < 3 ? line : 0];
}

void CKeyboardTips::SetTips(const CString& line1, const CString& line2, const CString& line3, POINT anchor)
{
    if (m_set && line1 == m_lines[0] && line2 == m_lines[1] && line3 == m_lines[2] && anchor.x == m_anchor.x
        && anchor.y == m_anchor.y)
        return;
    m_set = true;
    m_lines[0] = line1;
    m_lines[1] = line2;
    m_lines[2] = line3;
    m_anchor = anchor;
    if (line1.IsEmpty() || !m_hwnd)
        return;
    SetWindowPos(HWND_TOPMOST, anchor.x - kWidth / 2, anchor.y - kHeight, kWidth, kHeight, SWP_NOACTIVATE);
    Paint();
}

void CKeyboardTips::Paint()
{
    const CRect client = GetClientRect();
    if (client.Width() <= 1 || client.Height() <= 1)
        return;
    HDC screen = GetDC(nullptr);
    m_canvas.Create(screen, client.Width(), client.Height(), true);
    ReleaseDC(nullptr, screen);
    {
        gp::Graphics g(m_canvas.DC());
        g.Clear(gp::Color(0));
        g.SetTextRenderingHint(gp::TextRenderingHintClearTypeGridFit);
        if (m_background) {
            const CRect back(0, 0, client.Width() - 1, client.Height() - 1);
            MRender::DrawImageFrame(g, m_background, back, 0, 0, static_cast<int>(m_background->GetWidth()),
                                    static_cast<int>(m_background->GetHeight()), kBorder);
        }
        gp::StringFormat format(gp::StringFormatFlagsNoWrap);
        format.SetAlignment(gp::StringAlignmentCenter);
        format.SetLineAlignment(gp::StringAlignmentCenter);
        const float width = static_cast<float>(client.Width()) - 2 * kLineLeft;
        for (size_t i = 0; i < 3; ++i) {
            if (m_lines[i].IsEmpty())
                continue;
            gp::Font font(m_font, kLines[i].size, gp::FontStyleRegular, gp::UnitPixel);
            gp::SolidBrush brush{gp::Color(kLines[i].colour)};
            g.DrawString(m_lines[i].GetString(), m_lines[i].GetLength(), &font,
                         gp::RectF(kLineLeft, kLines[i].top, width, kLineHeight), &format, &brush);
        }
    }
    PushLayered(m_hwnd, m_canvas.DC(), client.Size());
}

LRESULT CKeyboardTips::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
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
