#include "tarnui/keyboard/KeyboardCtrl.h"

#include "tarnui/core/ControlFactory.h"
#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/keyboard/CKeyboardTips.h"
#include "tarnui/keyboard/KeyRings.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>
#include <cstdlib>

namespace TarnUI {

using tarn::BYTE;
using tarn::COLORREF;
using tarn::GetBValue;
using tarn::GetGValue;
using tarn::GetRValue;
using tarn::MK_LBUTTON;
using tarn::MK_RBUTTON;
namespace gp = tarn::gp;

namespace {

constexpr int kFrameStep = 20;    // a frame selection follows the mouse in steps of this size
constexpr int kFrameMinimum = 6;  // a thinner or lower frame selects nothing
constexpr float kOutlineRound = 12;
constexpr float kOutlineWidth = 2;
constexpr const wchar_t* kTipBackground = L"img_tip_bk.png";
constexpr const wchar_t* kTipFont = L"TarnUI Keyboard Tips";
constexpr unsigned kTipFontResource = 106;

float F(int v)
{
    return static_cast<float>(v);
}

bool IsColourMode(int mode)
{
    return mode == KeyboardCtrl::UserLight || mode == KeyboardCtrl::Music;
}

std::unique_ptr<gp::Image> LoadSkinPicture(const CString& file)
{
    if (file.IsEmpty())
        return nullptr;
    return MRender::LoadImageFromFile(Manager::GetSkinFolder() + file);
}

MControl* MakeKeyboardCtrl(const ControlArgs& a)
{
    return new KeyboardCtrl(a.parent, a.id, a.rect, a.visible);
}

const ControlCreator s_registered = RegisterControlClass(L"KeyboardCtrl", &MakeKeyboardCtrl);

} // namespace

KeyboardCtrl::KeyboardCtrl(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, L"", visible, 1), m_rings(std::make_unique<KeyRings>())
{
    (void)s_registered;
}

KeyboardCtrl::~KeyboardCtrl() = default;

void KeyboardCtrl::InitControl(PaintManager* manager)
{
    MPanel::InitControl(manager);
    if (manager)
        manager->AddMTimer(this);
    SetControlRect(m_rect);
}

void KeyboardCtrl::Repaint()
{
    CRect changed;
    bool partial;
    {
        std::lock_guard lock(m_keyLock);
        partial = ColourCacheCurrent() && ChangedArea(&changed);
    }
    if (!partial) {
        UpdateControl(1);
        return;
    }
    if (changed.IsRectEmpty())
        return;
    changed.OffsetRect(m_rect.left, m_rect.top);
    UpdateControl(changed, 0, 0);
}

bool KeyboardCtrl::ColourCacheCurrent() const
{
    return GetUpdate() && m_ringMode != 0 && m_ringMode == m_mode && m_ringLayout == m_layout &&
           m_rings->Count() == m_keys.size() && m_drawnColours.size() == m_keys.size();
}

bool KeyboardCtrl::ChangedArea(CRect* area) const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i]->colour == m_drawnColours[i])
            continue;
        if (m_rings->Overlaps(i))
            return false;
        area->UnionRect(*area, m_rings->Box(i));
    }
    return true;
}

void KeyboardCtrl::Centre()
{
    if (m_rect.IsRectEmpty() || m_pictureWidth <= 0 || m_pictureHeight <= 0)
        return;
    m_scale = 1.0f;
    m_offsetY = 0;
    m_offsetX = (m_rect.Width() - m_pictureWidth) / 2;
}

void KeyboardCtrl::SetControlRect(CRect rect)
{
    m_rect = rect;
    Centre();
    ++m_layout;
    Repaint();
}

void KeyboardCtrl::SetKeyboardImage(const CString& file)
{
    auto picture = LoadSkinPicture(file);
    {
        std::lock_guard lock(m_keyLock);
        m_picture = std::move(picture);
        ++m_layout;
    }
}

void KeyboardCtrl::SetWidthAndHeight(int width, int height)
{
    m_pictureWidth = width;
    m_pictureHeight = height;
    if (!m_rect.IsRectEmpty()) {
        m_scale = 1.0f;
        m_offsetY = 0;
        m_offsetX = (m_rect.Width() - width) / 2;
    }
    ++m_layout;
}

int KeyboardCtrl::AddKeyItem(const wchar_t* name, const wchar_t* description, unsigned code, CRect rect,
                             const CString& iconFile)
{
    auto key = std::make_unique<KEY_INFO>();
    key->code = code;
    key->name = name ? name : L"";
    key->description = description ? description : L"";
    key->rect = rect;
    if (auto icon = LoadSkinPicture(iconFile)) {
        key->iconWidth = static_cast<int>(icon->GetWidth());
        key->iconHeight = static_cast<int>(icon->GetHeight());
        key->icon = std::move(icon);
    }
    std::lock_guard lock(m_keyLock);
    key->index = m_itemCount++;
    m_keys.push_back(std::move(key));
    ++m_layout;
    return static_cast<int>(m_keys.size()) - 1;
}

void KeyboardCtrl::ClearItem()
{
    std::lock_guard lock(m_keyLock);
    m_keys.clear();
    ++m_layout;
    // Frames count keys; the old data no longer matches the list.
    m_frameCount = 0;
    m_frame = 0;
}

std::vector<KEY_INFO> KeyboardCtrl::GetKeyItems()
{
    std::lock_guard lock(m_keyLock);
    std::vector<KEY_INFO> out;
    out.reserve(m_keys.size());
    for (const auto& k : m_keys)
        out.push_back(*k);
    return out;
}

int KeyboardCtrl::GetKeyCount()
{
    std::lock_guard lock(m_keyLock);
    return static_cast<int>(m_keys.size());
}

void KeyboardCtrl::SetKeyboardCtrlMode(int mode)
{
    m_mode = mode;
    Repaint();
}

KEY_INFO* KeyboardCtrl::FindKey(unsigned code)
{
    for (const auto& k : m_keys) {
        if (k->code == code)
            return k.get();
    }
    return nullptr;
}

int KeyboardCtrl::GetCheckItemCount()
{
    std::lock_guard lock(m_keyLock);
    return static_cast<int>(std::count_if(m_keys.begin(), m_keys.end(), [](const auto& k) { return k->checked; }));
}

void KeyboardCtrl::SetKeyCheck(unsigned code, int checked)
{
    std::lock_guard lock(m_keyLock);
    if (KEY_INFO* k = FindKey(code))
        k->checked = checked;
}

void KeyboardCtrl::ResetAllItemCheck(int checked)
{
    {
        std::lock_guard lock(m_keyLock);
        for (const auto& k : m_keys)
            k->checked = checked;
        m_selected = -1;
    }
    Repaint();
}

void KeyboardCtrl::SetKeyColor(unsigned code, COLORREF colour)
{
    std::lock_guard lock(m_keyLock);
    if (KEY_INFO* k = FindKey(code))
        k->colour = colour;
}

COLORREF KeyboardCtrl::GetKeyColor(unsigned code)
{
    std::lock_guard lock(m_keyLock);
    const KEY_INFO* k = FindKey(code);
    return k ? k->colour : 0;
}

void KeyboardCtrl::ColourKeys(COLORREF colour, bool markedOnly)
{
    {
        std::lock_guard lock(m_keyLock);
        const int selected = m_selected;
        for (size_t i = 0; i < m_keys.size(); ++i) {
            if (!markedOnly || m_keys[i]->checked || static_cast<int>(i) == selected)
                m_keys[i]->colour = colour;
        }
    }
    Repaint();
}

void KeyboardCtrl::ResetAllItemsColor(COLORREF colour)
{
    ColourKeys(colour, false);
}

void KeyboardCtrl::SetAllSelectColor(COLORREF colour)
{
    ColourKeys(colour, true);
}

void KeyboardCtrl::SetLightModeColor(int white, COLORREF colour)
{
    ResetAllItemsColor(white ? 0xFFFFFF : colour);
}

void KeyboardCtrl::SetMusicBrightness(int brightness)
{
    if (m_musicBrightness.exchange(brightness) == brightness)
        return;
    ResetAllItemsColor(0xFFFF00);
}

void KeyboardCtrl::SetLightModeData(const unsigned char* data, int length)
{
    {
        std::lock_guard lock(m_keyLock);
        if (data && length > 0)
            m_animation.assign(data, data + length);
        else
            m_animation.clear();
        m_frame = 0;
        m_tickCount = 0;
        m_frameCount = m_keys.empty() ? 0 : static_cast<int>(m_animation.size() / m_keys.size());
    }
    Repaint();
}

void KeyboardCtrl::SetLightSpeed(int speed)
{
    m_ticksPerFrame = speed >= 0 && speed <= 3 ? 5 - speed : 1;
}

int KeyboardCtrl::GetCurrentFrame()
{
    std::lock_guard lock(m_keyLock);
    return m_frame;
}

int KeyboardCtrl::GetFrameCount()
{
    std::lock_guard lock(m_keyLock);
    return m_frameCount;
}

void KeyboardCtrl::SetKeyDesc(unsigned code, const CString& text)
{
    std::lock_guard lock(m_keyLock);
    if (KEY_INFO* k = FindKey(code)) {
        k->name = text;
        k->description = text;
    }
}

void KeyboardCtrl::SetTipKey(unsigned code, const CString& title, const CString& text)
{
    std::lock_guard lock(m_keyLock);
    if (KEY_INFO* k = FindKey(code)) {
        k->tipTitle = title;
        k->tipText = text;
    }
}

void KeyboardCtrl::ResetTipKey()
{
    std::lock_guard lock(m_keyLock);
    for (const auto& k : m_keys) {
        k->tipTitle.Empty();
        k->tipText.Empty();
    }
}

CRect KeyboardCtrl::GetRealRect(CRect rect) const
{
    rect.OffsetRect(m_offsetX, m_offsetY);
    return rect;
}

CRect KeyboardCtrl::HitRect(const KEY_INFO& key) const
{
    CRect r = GetRealRect(key.rect);
    r.OffsetRect(m_rect.left, m_rect.top);
    return r;
}

int KeyboardCtrl::KeyAt(CPoint point)
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (HitRect(*m_keys[i]).PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

int KeyboardCtrl::OnControlTimer()
{
    m_timerDriven = true;
    if (!m_visible)
        return 0;
    if (m_mode != Light)
        return 1;
    bool advanced = false;
    {
        std::lock_guard lock(m_keyLock);
        if (m_frameCount <= 0)
            return 0;
        if (++m_tickCount >= m_ticksPerFrame) {
            m_frame = (m_frame + 1) % m_frameCount;
            m_tickCount = 0;
            advanced = true;
        }
    }
    if (advanced)
        Repaint();
    return 1;
}

void KeyboardCtrl::ClearFrame()
{
    m_frameStarted = false;
    m_frameDragging = 0;
    m_frameStart = m_frameCurrent = CPoint();
}

bool KeyboardCtrl::FrameSelectMove(CPoint point)
{
    if (!m_frameStarted || !m_rect.PtInRect(point))
        return false;
    if (std::abs(point.x - m_frameCurrent.x) <= kFrameStep && std::abs(point.y - m_frameCurrent.y) <= kFrameStep)
        return false;
    m_frameCurrent = point;
    m_frameDragging = 1;
    CRect frame(std::min(m_frameStart.x, point.x), std::min(m_frameStart.y, point.y),
                std::max(m_frameStart.x, point.x), std::max(m_frameStart.y, point.y));
    const bool empty = frame.Width() < kFrameMinimum || frame.Height() < kFrameMinimum;
    {
        std::lock_guard lock(m_keyLock);
        for (const auto& k : m_keys) {
            CRect overlap;
            k->checked = !empty && overlap.IntersectRect(HitRect(*k), frame) ? 1 : 0;
        }
    }
    Repaint();
    return true;
}

int KeyboardCtrl::OnControlMouseMove(unsigned flags, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_frameSelect && (flags & (MK_LBUTTON | MK_RBUTTON)))
        return FrameSelectMove(point) ? 1 : 0;
    const int before = m_hover;
    int now = -1;
    if (m_rect.PtInRect(point)) {
        KEY_INFO tip;
        CRect tipRect;
        {
            std::lock_guard lock(m_keyLock);
            if (before >= 0 && before < static_cast<int>(m_keys.size())) {
                const KEY_INFO& k = *m_keys[static_cast<size_t>(before)];
                const CRect hit = HitRect(k);
                if (hit.PtInRect(point)) {
                    tip.description = k.description;
                    tip.tipTitle = k.tipTitle;
                    tip.tipText = k.tipText;
                    tipRect = hit;
                }
            }
            if (tipRect.IsRectEmpty())
                now = KeyAt(point);
        }
        if (!tipRect.IsRectEmpty()) {
            SetTips(&tip, tipRect, true);
            return 1;
        }
    }
    m_hover = now;
    SetTips(nullptr, CRect(), false);
    // Only Custom mode shows the hovered key; elsewhere a rebuild would change nothing.
    if (now != before && !m_timerDriven && m_mode == Custom) {
        Repaint();
        return 1;
    }
    return 0;
}

void KeyboardCtrl::SetTips(const KEY_INFO* key, CRect keyRect, bool show)
{
    if (!m_tipsEnabled)
        return;
    if (!m_tips) {
        if (!show || !m_manager || !m_manager->GetPaintWnd())
            return;
        const ImgResInfo* back = m_manager->AddImgResInfo(kTipBackground, 1);
        // A family of its own per view: adding a font under a name in use frees the family
        // another tip box may still draw with.
        const CString family = CString::Formatted(L"%s %u", kTipFont, m_id);
        const gp::FontFamily* font = m_manager->AddTempFont(family.GetString(), kTipFontResource);
        auto tips = std::make_unique<CKeyboardTips>();
        if (!tips->Create(m_manager->GetPaintWnd(), back ? back->image.get() : nullptr, font))
            return;
        m_tips = std::move(tips);
    }
    // A key without a description has no tip; the box would show the last key's.
    if (show && key && !key->description.IsEmpty()) {
        POINT anchor(keyRect.left + keyRect.Width() / 2, keyRect.top);
        tarn::ClientToScreen(m_manager->GetPaintWnd(), &anchor);
        if (!key->tipTitle.IsEmpty() || !key->tipText.IsEmpty())
            m_tips->SetTips(key->description, key->tipTitle, key->tipText, anchor);
        else
            m_tips->SetTips(key->description, m_title, key->description, anchor);
        m_tips->ShowWindow(tarn::SW_SHOWNOACTIVATE);
    } else {
        m_tips->ShowWindow(tarn::SW_HIDE);
    }
}

int KeyboardCtrl::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_frameDragging) {
        ClearFrame();
        Repaint();
    }
    const int before = m_selected;
    if (m_rect.PtInRect(point)) {
        m_frameStarted = true;
        m_frameStart = m_frameCurrent = point;
        m_selected = m_hover.load();
    } else {
        ClearFrame();
    }
    if (m_selected != before && !m_timerDriven)
        Repaint();
    return 1;
}

int KeyboardCtrl::OnControlLButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_frameStarted || m_frameDragging) {
        const bool dragged = m_frameDragging;
        ClearFrame();
        if (dragged)
            Repaint();
    }
    if (!m_rect.PtInRect(point))
        return 0;
    m_currentKey = 0;
    const int selected = m_selected;
    unsigned code = 0;
    bool found = false;
    bool toggled = false;
    {
        std::lock_guard lock(m_keyLock);
        if (selected >= 0 && selected < static_cast<int>(m_keys.size())) {
            found = true;
            KEY_INFO& k = *m_keys[static_cast<size_t>(selected)];
            if (m_mode == UserLight) {
                k.colour = k.colour == 0 ? m_customColour.load() : 0;
                toggled = true;
            }
            code = k.code;
        }
    }
    if (toggled)
        Repaint();
    m_currentKey = code;
    SendMessageW(2, static_cast<WPARAM>(found ? selected : -1), static_cast<LPARAM>(code));
    return 1;
}

int KeyboardCtrl::OnControlRButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_frameSelect)
        return 0;
    if (m_rect.PtInRect(point)) {
        m_frameStarted = true;
        m_frameStart = m_frameCurrent = point;
    } else {
        ClearFrame();
    }
    return 1;
}

int KeyboardCtrl::OnControlRButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    if (m_frameDragging) {
        ClearFrame();
        SendMessageW(24, 0, 0);
        Repaint();
        return 1;
    }
    m_frameStarted = false;
    if (!m_rect.PtInRect(point))
        return 0;
    const int before = m_selected;
    const int hover = m_hover;
    unsigned code = 0;
    {
        std::lock_guard lock(m_keyLock);
        if (hover >= 0 && hover < static_cast<int>(m_keys.size()))
            code = m_keys[static_cast<size_t>(hover)]->code;
    }
    m_selected = hover;
    m_currentKey = code;
    SendMessageW(5, static_cast<WPARAM>(hover), static_cast<LPARAM>(code));
    if (hover != before)
        Repaint();
    return 1;
}

void KeyboardCtrl::DrawOutline(gp::Graphics& g, CRect r, gp::Color colour)
{
    MRender::DrawRoundRectange(g, static_cast<float>(r.left), static_cast<float>(r.top),
                               static_cast<float>(r.Width()), static_cast<float>(r.Height()), kOutlineRound, colour,
                               kOutlineWidth, false, gp::Color());
}

void KeyboardCtrl::DrawKeys(gp::Graphics& g)
{
    const int mode = m_mode;
    std::lock_guard lock(m_keyLock);
    if (mode == None) {
        gp::SolidBrush fill(gp::Color(0xFF007ACC));
        gp::SolidBrush white(gp::Color(0xFFFFFFFF));
        gp::SolidBrush shadow(gp::Color(0xFF505050));
        gp::Font font(GetFontFamily(), m_scale * 10.0f, m_fontStyle);
        gp::StringFormat format;
        format.SetAlignment(gp::StringAlignmentCenter);
        format.SetLineAlignment(gp::StringAlignmentCenter);
        for (const auto& k : m_keys) {
            CRect r = GetRealRect(k->rect);
            r.DeflateRect(1, 1);
            g.FillRectangle(&fill, F(r.left), F(r.top), F(r.Width()), F(r.Height()));
            const bool withIcon = k->icon != nullptr;
            const int textHeight = withIcon ? r.Height() - 20 : r.Height();
            if (!k->name.IsEmpty() && textHeight > 0) {
                const wchar_t* text = k->name.GetString();
                const int length = k->name.GetLength();
                g.DrawString(text, length, &font, gp::RectF(F(r.left) + 1.0f, F(r.top) + 1.0f, F(r.Width()), F(textHeight)),
                             &format, &shadow);
                g.DrawString(text, length, &font, gp::RectF(F(r.left), F(r.top), F(r.Width()), F(textHeight)), &format, &white);
            }
            if (withIcon) {
                const int x = r.left + (r.Width() - k->iconWidth) / 2;
                const int y = k->name.IsEmpty() ? r.top + (r.Height() - k->iconHeight) / 2 : r.bottom - 20;
                g.DrawImage(k->icon.get(), x, y);
            }
        }
        return;
    }
    if (!m_picture || (mode != Custom && mode != Light))
        return;
    g.DrawImage(m_picture.get(), gp::Rect(m_offsetX, m_offsetY, static_cast<int>(m_picture->GetWidth()),
                                          static_cast<int>(m_picture->GetHeight())));
    const int hover = m_hover;
    const int selected = m_selected;
    const size_t n = m_keys.size();
    for (size_t i = 0; i < n; ++i) {
        const KEY_INFO& k = *m_keys[i];
        switch (mode) {
        case Custom:
            if (k.checked || static_cast<int>(i) == hover || static_cast<int>(i) == selected)
                DrawOutline(g, GetRealRect(k.rect), gp::Color(0xFFFFFFFF));
            break;
        case Light: {
            const size_t at = static_cast<size_t>(m_frame) * n + i;
            const int alpha = m_frameCount > 0 && at < m_animation.size() ? m_animation[at] : 255;
            DrawOutline(g, GetRealRect(k.rect), gp::Color(static_cast<BYTE>(alpha), 0, 255, 255));
            break;
        }
        default:
            break;
        }
    }
}

void KeyboardCtrl::DrawColourKeys(int mode)
{
    std::lock_guard lock(m_keyLock);
    m_ringMode = 0;
    auto* pixels = reinterpret_cast<uint32_t*>(m_cache.Bits());
    if (!m_picture || !pixels)
        return;
    {
        gp::Graphics g(GetCacheDC());
        g.DrawImage(m_picture.get(), gp::Rect(m_offsetX, m_offsetY, static_cast<int>(m_picture->GetWidth()),
                                              static_cast<int>(m_picture->GetHeight())));
    }
    tarn::GdiFlush();
    m_ringRects.clear();
    for (const auto& k : m_keys)
        m_ringRects.push_back(GetRealRect(k->rect));
    const CSize size = m_cache.Size();
    m_rings->Capture(GetCacheDC(), m_ringRects, pixels, size.cx, size.cx, size.cy, [this](HDC canvas, CRect r) {
        gp::Graphics g(canvas);
        g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
        DrawOutline(g, r, gp::Color(0xFFFFFFFF));
    });
    m_drawnColours.resize(m_keys.size());
    for (size_t i = 0; i < m_keys.size(); ++i) {
        m_rings->Draw(i, m_keys[i]->colour, pixels);
        m_drawnColours[i] = m_keys[i]->colour;
    }
    m_ringMode = mode;
    m_ringLayout = m_layout;
}

// Keys wholly inside the clip only: the rest of a key would not be shown by this paint, and its
// colour stays pending for the repaint that covers it.
void KeyboardCtrl::DrawChangedKeys(CRect clip)
{
    std::lock_guard lock(m_keyLock);
    auto* pixels = reinterpret_cast<uint32_t*>(m_cache.Bits());
    if (!pixels || !ColourCacheCurrent())
        return;
    clip.OffsetRect(-m_rect.left, -m_rect.top);
    for (size_t i = 0; i < m_keys.size(); ++i) {
        const COLORREF colour = m_keys[i]->colour;
        const CRect box = m_rings->Box(i);
        CRect inside;
        if (colour == m_drawnColours[i] || m_rings->Overlaps(i) ||
            (!box.IsRectEmpty() && (!inside.IntersectRect(box, clip) || inside != box)))
            continue;
        m_rings->Draw(i, colour, pixels);
        m_drawnColours[i] = colour;
    }
}

// Only the clipped part: a live frame's paint covers the changed keys, not the whole view.
void KeyboardCtrl::ShowCache(HDC& dc, CRect clip)
{
    CRect area;
    if (!m_cache.DC() || !area.IntersectRect(clip, CRect(m_rect.TopLeft(), m_cache.Size())))
        return;
    const int sx = area.left - m_rect.left;
    const int sy = area.top - m_rect.top;
    MemoryCanvas* window = m_manager ? m_manager->OffscreenOf(dc) : nullptr;
    if (!window || !window->CopyFrom(m_cache, area.left, area.top, area.Width(), area.Height(), sx, sy))
        ::tarn::BitBlt(dc, area.left, area.top, area.Width(), area.Height(), m_cache.DC(), sx, sy, tarn::SRCCOPY);
}

void KeyboardCtrl::DrawControl(HDC& dc, CRect clip)
{
    const int mode = m_mode;
    if (PrepareCache(dc)) {
        if (IsColourMode(mode)) {
            DrawColourKeys(mode);
        } else {
            {
                std::lock_guard lock(m_keyLock);
                m_ringMode = 0;
            }
            gp::Graphics g(GetCacheDC());
            g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
            g.SetTextRenderingHint(gp::TextRenderingHintClearTypeGridFit);
            DrawKeys(g);
        }
    } else if (IsColourMode(mode)) {
        DrawChangedKeys(clip);
    }
    ShowCache(dc, clip);
    if (m_mode == Custom && m_frameDragging) {
        gp::Graphics g(dc);
        gp::Pen pen(gp::Color(0xFF4CFF29), 2);
        pen.SetDashStyle(gp::DashStyleDot);
        const float x = static_cast<float>(std::min(m_frameStart.x, m_frameCurrent.x));
        const float y = static_cast<float>(std::min(m_frameStart.y, m_frameCurrent.y));
        g.DrawRectangle(&pen, gp::RectF(x, y, static_cast<float>(std::abs(m_frameCurrent.x - m_frameStart.x)),
                                        static_cast<float>(std::abs(m_frameCurrent.y - m_frameStart.y))));
    }
}

} // namespace TarnUI
