/*
 * A menu entry control drawn from a cached horizontal strip with one slot per visual state, so a
 * state change only re-blits while a look change rebuilds the strip. An item is plain, a check
 * item that can be grouped like radio buttons, or a separator. Mouse handlers set the state, open
 * sub-menus through the parent MenuWnd and report to the parent object.
 */
#include "tarnui/windows/MenuItem.h"

#include "tarnui/core/ControlFactory.h"
#include "tarnui/core/MRender.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/windows/MenuWnd.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {

constexpr gp::ARGB kTextColour = 0xFFFFFFFF;
constexpr gp::ARGB kDisabledTextColour = 0xFE808080;

} // namespace

MenuItem::MenuItem(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MControlFont(parent, id, rect, text, visible, enabled)
{
    m_frameCount = 3;
}

// For enabled items the checked look is kPressed; unchecking never touches the group.
void MenuItem::SetCheck(int check)
{
    m_check = check ? 1 : 0;
    if (m_enabled)
        SetState(m_check ? kPressed : kNormal);
    else
        SetState(Checked() ? kDisabledChecked : kDisabled);
    if (m_check)
        UncheckGroup();
}

void MenuItem::UncheckGroup()
{
    // Only a grouped check item affects others; it walks every control of its manager, and the
    // SetCheck(0) calls do not recurse.
    if (!m_checkItem || m_group.IsEmpty() || !m_manager)
        return;
    for (MControl* c : m_manager->GetControls()) {
        auto* other = dynamic_cast<MenuItem*>(c);
        if (other && other != this && other->m_checkItem && other->m_check && other->m_group == m_group)
            other->SetCheck(0);
    }
}

// Shared by the look setters: an unchanged value does nothing, otherwise the item is flagged with
// SetUpdate and repainted if visible.
template <typename T> void MenuItem::ChangeLook(T& field, T value)
{
    if (field == value)
        return;
    field = value;
    SetUpdate(0, 0);
    RepaintIfVisible();
}

void MenuItem::SetCheckItem(int on)
{
    ChangeLook(m_checkItem, on ? 1 : 0);
}

void MenuItem::SetSeparator(int on)
{
    ChangeLook(m_separator, on ? 1 : 0);
}

// This width is the horizontal inset of the hover fill on each side, as DrawSlot uses it.
void MenuItem::SetFrameWidth(int width)
{
    ChangeLook(m_fillInset, width);
}

void MenuItem::SetIconWidth(int width)
{
    ChangeLook(m_iconWidth, width);
}

void MenuItem::SetHoverColor(gp::ARGB colour)
{
    ChangeLook(m_hoverColor, colour);
}

void MenuItem::SetHoverImage(gp::Image* image)
{
    ChangeLook(m_hoverImage, image);
}

void MenuItem::SetCheckImage(gp::Image* image)
{
    ChangeLook(m_checkImage, image);
}

// A state change picks another slot of the cached strip: no rebuild.
void MenuItem::SetState(int state)
{
    if (state == m_state)
        return;
    m_state = state;
    UpdateControl(0);
}

void MenuItem::Report(unsigned code, WPARAM wparam, LPARAM lparam)
{
    if (m_parent)
        m_parent->OnBaseMessage(m_id, code, wparam, lparam);
}

// Ignored while the button is held, so the look set on press stays during a drag; leaving the item
// returns it to the checked or normal look.
int MenuItem::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled || m_pressed || m_separator)
        return 0;
    const bool inside = m_rect.PtInRect(point);
    const int before = m_state;
    SetState(inside ? (Checked() ? kHoverChecked : kHover) : (Checked() ? kPressed : kNormal));
    // Coming onto an item opens its sub-menu, or closes another item's.
    if (inside && before != m_state) {
        if (auto* menu = dynamic_cast<MenuWnd*>(m_parent))
            menu->ShowSubMenu(this);
    }
    return 1;
}

int MenuItem::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || m_separator || !m_rect.PtInRect(point))
        return 0;
    m_pressed = 1;
    // A check item keeps its hover look on press and reports its check value from before any
    // toggle; other items show kPressed.
    if (m_checkItem) {
        SetState(m_check ? kHoverChecked : kHover);
        Report(7, static_cast<WPARAM>(m_check), 1);
    } else {
        SetState(kPressed);
    }
    return 1;
}

int MenuItem::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled || m_separator)
        return 0;
    const int wasPressed = m_pressed;
    m_pressed = 0;
    // Releasing outside the item cancels: no toggle, no sub-menu and no report.
    if (!m_rect.PtInRect(point)) {
        SetState(Checked() ? kPressed : kNormal);
        return 1;
    }
    if (m_checkItem) {
        if (wasPressed) {
            // Without a group the check toggles; in a group a click only ever sets it, so clicking
            // a checked grouped item leaves it checked.
            m_check = m_group.IsEmpty() ? !m_check : 1;
            if (m_check)
                UncheckGroup();
        }
        SetState(m_check ? kHoverChecked : kHover);
        return 1;
    }
    SetState(kHover);
    if (m_popupMenu) {
        if (auto* menu = dynamic_cast<MenuWnd*>(m_parent))
            menu->ShowSubMenu(this);
        return 1;
    }
    // The report may close the menu and delete this item: nothing of it is touched afterwards.
    Report(2, 0, 0);
    return 1;
}

void MenuItem::SetControlEnabled(int enabled)
{
    MControlFont::SetControlEnabled(enabled);
    // Sets m_state directly instead of through SetState, so no UpdateControl call is made here.
    if (m_enabled)
        m_state = Checked() ? kPressed : kNormal;
    else
        m_state = Checked() ? kDisabledChecked : kDisabled;
}

int MenuItem::SlotCount() const
{
    // A separator has 1 slot, a check item 6 (the four base states plus kHoverChecked and
    // kDisabledChecked), and a plain item 4.
    return m_separator ? 1 : (m_checkItem ? 6 : 4);
}

// States 6 and 7 exist only for check items and take their last two slots.
int MenuItem::SlotOf(int state) const
{
    if (m_separator)
        return 0;
    if (state == kHoverChecked)
        return 4;
    if (state == kDisabledChecked)
        return 5;
    return std::clamp(state, 0, 3);
}

void MenuItem::DrawControl(HDC& dc, CRect)
{
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    if (!m_visible || w <= 0 || h <= 0)
        return;
    const int slots = SlotCount();
    // Slot i of the strip is drawn for kStates[i] and spans x from i*w to (i+1)*w; with w 120,
    // slot 4 (kHoverChecked) covers 480..600. BlitStrip then copies only the current state's slot.
    if (PrepareStrip(dc, slots)) {
        gp::Graphics g(GetCacheDC());
        static constexpr int kStates[] = {kNormal, kHover, kPressed, kDisabled, kHoverChecked, kDisabledChecked};
        for (int i = 0; i < slots; ++i)
            DrawSlot(g, kStates[i], i, CRect(i * w, 0, (i + 1) * w, h));
    }
    BlitStrip(dc, SlotOf(m_state));
}

void MenuItem::DrawSlot(gp::Graphics& g, int state, int slot, CRect box)
{
    const int w = box.Width();
    const int h = box.Height();
    if (m_separator) {
        if (m_image) {
            gp::TextureBrush texture(m_image);
            // A separator is its image tiled across a band of frame height, centred vertically:
            // with h 9 and a height of 3, the band starts at top+3.
            const int ih = m_frameHeight > 0 ? m_frameHeight : 1;
            g.FillRectangle(&texture, gp::Rect{box.left, box.top + (h - ih) / 2, w, ih});
        }
        return;
    }
    // For check items kPressed means checked rather than held, so it gets no hover fill.
    const bool hoverFill = state == kHover || state == kHoverChecked || (!m_checkItem && state == kPressed);
    if (hoverFill) {
        const gp::Rect fill{box.left + m_fillInset, box.top, w - 2 * m_fillInset, h};
        if (m_hoverImage) {
            g.DrawImage(m_hoverImage, fill);
        } else {
            gp::SolidBrush brush{gp::Color(m_hoverColor)};
            g.FillRectangle(&brush, fill);
        }
    }
    const bool checked = m_checkItem && (state == kPressed || state == kHoverChecked || state == kDisabledChecked);
    if (m_image) {
        // Slots past the frame count use frame 0, so a plain item with 3 frames draws its disabled
        // slot 3 with frame 0. The frame is centred in the icon column: with width 24 and a
        // 16-pixel frame, it starts 4 pixels in.
        const int frames = m_checkItem ? 6 : m_frameCount;
        const CRect src = FrameRect(slot < frames ? slot : 0);
        const int x = box.left + (m_iconWidth - src.Width()) / 2;
        const int y = box.top + (h - src.Height()) / 2;
        g.DrawImage(m_image, gp::Rect{x, y, src.Width(), src.Height()}, src.left, src.top, src.Width(), src.Height(),
                    gp::UnitPixel);
    } else if (checked && m_checkImage) {
        const int iw = static_cast<int>(m_checkImage->GetWidth());
        const int ih = static_cast<int>(m_checkImage->GetHeight());
        g.DrawImage(m_checkImage, box.left + (m_iconWidth - iw) / 2, box.top + (h - ih) / 2);
    }
    if (m_title.IsEmpty())
        return;
    gp::Font font(GetFontFamily(), static_cast<gp::REAL>(m_fontSize), m_fontStyle, gp::UnitPixel);
    gp::StringFormat format(gp::StringFormatFlagsNoWrap);
    format.SetAlignment(gp::StringAlignmentNear);
    // An m_vAlign of 0 aligns text to the top, 8 to the bottom, and any other value centres it.
    format.SetLineAlignment(m_vAlign == 0 ? gp::StringAlignmentNear
                                          : (m_vAlign == 8 ? gp::StringAlignmentFar : gp::StringAlignmentCenter));
    const bool grey = state == kDisabled || state == kDisabledChecked;
    gp::SolidBrush text{gp::Color(grey ? kDisabledTextColour : kTextColour)};
    const gp::RectF layout{static_cast<gp::REAL>(box.left + m_iconWidth), static_cast<gp::REAL>(box.top),
                           static_cast<gp::REAL>(w - m_iconWidth), static_cast<gp::REAL>(h)};
    g.DrawString(m_title.GetString(), -1, &font, layout, &format, &text);
}

} // namespace TarnUI

namespace TarnUI {
namespace {

MControl* MakeMenuItem(const ControlArgs& a)
{
    return new MenuItem(a.parent, a.id, a.rect, a.text, a.visible, a.enabled);
}

// Registration under "MenuItem" runs during static initialization, and the returned value is kept
// in g_previous.
const ControlCreator g_previous = RegisterControlClass(L"MenuItem", &MakeMenuItem);

} // namespace
} // namespace TarnUI
