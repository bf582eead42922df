/*
 * Draws a single text control into a cached bitmap. The background fill comes first when enabled,
 * then the first image frame at the left, then the title. When the mark string is found in the
 * title from the mark start index, the title is split into before, mark and rest pieces, drawn
 * side by side in a single line with the mark in its own colour. Otherwise the whole title is
 * drawn in a rectangle using the alignment, wrapping and shadow settings. The setters store state
 * and repaint only when something changed, and DrawControl re-renders only when the cache asks for
 * it.
 */
#include "tarnui/controls/MText.h"

#include "tarnui/core/MRender.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {
// Pixels between the image frame and the text.
constexpr int kPictureGap = 5;
// Pixels left on each side of the mark piece, so the mark path spends two of these in total.
constexpr int kMarkGap = 2;
// Pixels taken off the text width when m_scroll is set.
constexpr int kScrollRoom = 8;
} // namespace

MText::MText(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible)
    : MControlFont(parent, id, rect, text, visible, 0)
{
}

int MText::FindMark(const CString& title, const CString& mark, int start)
{
    // Returns -1 for an empty mark or a start outside the title. Otherwise it returns the position
    // from CString::Find, which is also -1 when the mark is absent. For example, title "abcabc"
    // with mark "bc" from start 2 gives 4.
    if (mark.IsEmpty() || start < 0 || start >= title.GetLength())
        return -1;
    return title.Find(mark.GetString(), start);
}

void MText::SetMarkText(const wchar_t* mark)
{
    // Comparing the CString with the pointer compares contents, so repeating the same mark does
    // not repaint.
    if (m_mark == mark)
        return;
    m_mark = mark;
    Repaint();
}

void MText::SetMarkText(const wchar_t* mark, gp::Color colour, int start)
{
    if (m_mark == mark && m_markColour == colour && m_markStart == start)
        return;
    m_mark = mark;
    m_markColour = colour;
    m_markStart = start;
    Repaint();
}

void MText::SetMarkText(const wchar_t* title, const wchar_t* mark, gp::Color colour, int start)
{
    if (m_title == title && m_mark == mark && m_markColour == colour && m_markStart == start)
        return;
    m_title = title;
    m_mark = mark;
    m_markColour = colour;
    m_markStart = start;
    Repaint();
}

// The third argument is ignored, and the mark colour and start keep their earlier values.
void MText::SetTitleMarkText(const wchar_t* title, const wchar_t* mark, int)
{
    if (m_title == title && m_mark == mark)
        return;
    m_title = title;
    m_mark = mark;
    Repaint();
}

void MText::EnableTextBack(int on, gp::Color colour)
{
    // The colour is taken only when the on state actually flips, but the repaint happens on every
    // call.
    if ((on ? 1 : 0) != m_backEnabled) {
        m_backEnabled = on ? 1 : 0;
        m_backColour = colour;
    }
    Repaint();
}

int MText::OnControlScroll(int, unsigned, CPoint)
{
    // Always answers 1 without scrolling anything.
    return 1;
}

LRESULT MText::OnBaseMessage(unsigned id, unsigned msg, WPARAM, LPARAM)
{
    // Repaints on message 8 from id 1; everything else is ignored and answers 0.
    if (id == 1 && msg == 8)
        Repaint();
    return 0;
}

void MText::DrawControl(HDC& dc, CRect)
{
    // Render runs only when PrepareCache reports the cache needs drawing, while the cached bitmap
    // is blitted every time.
    if (PrepareCache(dc))
        Render(GetCacheDC());
    BlitCache(dc);
}

void MText::Render(HDC dc)
{
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    gp::Graphics g(dc);
    if (m_backEnabled) {
        gp::SolidBrush back(m_backColour);
        g.FillRectangle(&back, gp::Rect{0, 0, w, h});
    }
    int offset = 0;
    if (m_image) {
        // Frame 0 is drawn at the left edge, vertically centred, and the text then starts after
        // it. For example, a 16-pixel-wide frame gives an offset of 16 + 5 = 21.
        const CRect frame = FrameRect(0);
        g.DrawImage(m_image, gp::Rect{0, (h - frame.Height()) / 2, frame.Width(), frame.Height()}, frame.left,
                    frame.top, frame.Width(), frame.Height(), gp::UnitPixel);
        offset = frame.Width() + kPictureGap;
    }
    const gp::FontFamily* family = GetFontFamily();
    if (!family || m_title.IsEmpty())
        return;
    g.SetTextRenderingHint(gp::TextRenderingHintClearTypeGridFit);
    g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
    gp::Font font(family, static_cast<gp::REAL>(m_fontSize), m_fontStyle, gp::UnitPixel);
    gp::SolidBrush text(m_textColor);
    gp::SolidBrush shadow(m_shadowColour);

    // The mark path ignores alignment, wrapping and the scroll room, and draws every piece at y 0.
    const int at = FindMark(m_title, m_mark, m_markStart);
    if (at >= 0) {
        const CString before = m_title.Left(at);
        const CString rest = m_title.Mid(at + m_mark.GetLength());
        // Piece x positions are offset, then offset + beforeWidth + 2, then offset + beforeWidth +
        // markWidth + 4. For example, with offset 0, before 30 px wide and mark 20 px wide, the
        // pieces start at 0, 32 and 54.
        const int beforeWidth = before.IsEmpty() ? 0 : MRender::GetTextBounds(font, before).cx;
        const int markWidth = MRender::GetTextBounds(font, m_mark).cx;
        struct Piece {
            // Holds references to before, m_mark and rest, which all outlive the loop below.
            const CString& text;
            int x;
            const gp::SolidBrush* brush;
        };
        gp::SolidBrush mark(m_markColour);
        const Piece pieces[] = {{before, offset, &text},
                                {m_mark, offset + beforeWidth + kMarkGap, &mark},
                                {rest, offset + beforeWidth + markWidth + 2 * kMarkGap, &text}};
        for (const Piece& p : pieces) {
            // A mark at the very start or end leaves an empty neighbour piece, which is skipped.
            if (p.text.IsEmpty())
                continue;
            // The shadow goes one pixel right and down and is drawn first, so the text covers it.
            if (m_shadow)
                g.DrawString(p.text.GetString(), -1, &font, gp::PointF(static_cast<gp::REAL>(p.x + 1), 1), &shadow);
            g.DrawString(p.text.GetString(), -1, &font, gp::PointF(static_cast<gp::REAL>(p.x), 0), p.brush);
        }
        return;
    }

    gp::StringFormat format(m_multiLine ? gp::StringFormatFlagsMeasureTrailingSpaces
                                        : gp::StringFormatFlagsNoWrap | gp::StringFormatFlagsMeasureTrailingSpaces);
    // Alignment values are clamped to the three entries. m_vAlign is divided by 4 first, so 0 to 3
    // gives near, 4 to 7 gives centre and 8 or more gives far.
    const gp::StringAlignment along[] = {gp::StringAlignmentNear, gp::StringAlignmentCenter, gp::StringAlignmentFar};
    format.SetAlignment(along[std::min(m_hAlign, 2u)]);
    format.SetLineAlignment(along[std::min(m_vAlign / 4, 2u)]);
    // For multi-line text, m_vCenter overrides the vertical alignment chosen above.
    if (m_multiLine && m_vCenter)
        format.SetLineAlignment(gp::StringAlignmentCenter);
    // The text rectangle starts after the image and loses kScrollRoom when m_scroll is set.
    const int width = w - offset - (m_scroll ? kScrollRoom : 0);
    if (m_shadow)
        g.DrawString(m_title.GetString(), -1, &font,
                     gp::RectF(static_cast<gp::REAL>(offset + 1), 1, static_cast<gp::REAL>(width),
                               static_cast<gp::REAL>(h)),
                     &format, &shadow);
    g.DrawString(m_title.GetString(), -1, &font,
                 gp::RectF(static_cast<gp::REAL>(offset), 0, static_cast<gp::REAL>(width), static_cast<gp::REAL>(h)),
                 &format, &text);
}

} // namespace TarnUI
