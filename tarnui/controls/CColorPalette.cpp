/*
 * A colour picker panel that pairs an MPalette child on the left with a swatch and three numeric
 * boxes on the right, one box per COLORREF byte. A change from the palette or from a box is merged
 * into m_colour and pushed to the other side. It is then reported to the parent as code 27, with
 * the colour in lparam.
 */
#include "tarnui/controls/CColorPalette.h"

#include "tarnui/controls/MPalette.h"
#include "tarnui/platform/Numbers.h"

#include <algorithm>
#include <string>

namespace TarnUI {

using namespace tarn;

namespace {

constexpr int kBoxHeight = 24;

BYTE Channel(COLORREF colour, int channel)
{
    // Channel 0 is the low byte, which is red in a COLORREF: 0x00336699 gives 153, 102 and 51 for
    // channels 0, 1 and 2.
    return static_cast<BYTE>((colour >> (8 * channel)) & 0xFF);
}

} // namespace

CColorPalette::CColorPalette(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, L"", visible, enabled)
{
}

CRect CColorPalette::SwatchRect() const
{
    return {m_rect.right - kSide, m_rect.top, m_rect.right, m_rect.top + kSide / 2};
}

void CColorPalette::Build()
{
    // The palette leaves the right kSide pixels, plus an 8-pixel gap, for the swatch and the
    // boxes.
    m_palette = static_cast<MPalette*>(
        CreateControl(L"MPalette", kPaletteId, CRect(m_rect.left, m_rect.top, m_rect.right - kSide - 8, m_rect.bottom)));
    for (int c = 0; c < 3; ++c) {
        // The boxes stack below the swatch, kBoxHeight + 4 pixels apart. Box c gets the id
        // kFirstBoxId + c, which OnMessage maps back to the channel.
        const int top = m_rect.top + kSide / 2 + 6 + c * (kBoxHeight + 4);
        const CRect box(m_rect.right - kSide, top, m_rect.right, top + kBoxHeight);
        const unsigned id = kFirstBoxId + static_cast<unsigned>(c);
        MControl* made = CreateControl(L"MEdit", id, box);
        // Falls back to a text control when no edit control can be made. A box can still end up
        // null, which UpdateControlEx checks.
        if (!made)
            made = CreateControl(L"MText", id, box);
        m_boxes[c] = dynamic_cast<MControlFont*>(made);
    }
}

void CColorPalette::InitControl(PaintManager* manager)
{
    // The children are built once, before the panel's own initialisation runs.
    if (!m_palette)
        Build();
    MPanel::InitControl(manager);
    UpdateControlEx();
}

void CColorPalette::SetSelectColor(COLORREF colour)
{
    // Only the low 24 bits are kept.
    m_colour = colour & 0xFFFFFF;
    if (m_palette)
        m_palette->SetSelectColor(m_colour);
    UpdateControlEx();
}

void CColorPalette::UpdateControlEx()
{
    for (int c = 0; c < 3; ++c) {
        if (m_boxes[c])
            m_boxes[c]->SetControlTitle(std::to_wstring(Channel(m_colour, c)).c_str());
    }
    UpdateControl(1);
}

LRESULT CColorPalette::OnMessage(unsigned id, unsigned msg, WPARAM, LPARAM lparam)
{
    if (id == kPaletteId && msg == 27) {
        m_colour = static_cast<COLORREF>(lparam);
        UpdateControlEx();
        SendMessageW(27, 0, static_cast<LPARAM>(m_colour));
    } else if (id >= kFirstBoxId && id < kFirstBoxId + 3 && msg == 26) {
        const int c = static_cast<int>(id - kFirstBoxId);
        const int value = std::clamp(ReadDecimal(m_boxes[c]->GetControlTitle().GetString()), 0, 255);
        // Replaces byte c: with m_colour 0x00336699, c = 1 and value 255, the result is
        // 0x0033FF99. The clamp above keeps the byte in 0-255.
        const COLORREF colour = (m_colour & ~(0xFFu << (8 * c))) | (static_cast<COLORREF>(value) << (8 * c));
        if (colour != m_colour) {
            m_colour = colour;
            if (m_palette)
                m_palette->SetSelectColor(m_colour);
            UpdateControl(1);
            SendMessageW(27, 0, static_cast<LPARAM>(m_colour));
        }
    }
    return 0;
}

void CColorPalette::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        gp::Graphics g(GetCacheDC());
        CRect swatch = SwatchRect();
        // The cache starts at the control's top-left, so the swatch is moved into local
        // coordinates.
        swatch.OffsetRect(-m_rect.left, -m_rect.top);
        gp::SolidBrush fill(gp::Color(255, GetRValue(m_colour), GetGValue(m_colour), GetBValue(m_colour)));
        g.FillRectangle(&fill, gp::Rect{swatch.left, swatch.top, swatch.Width(), swatch.Height()});
    }
    BlitCache(dc);
}

} // namespace TarnUI
