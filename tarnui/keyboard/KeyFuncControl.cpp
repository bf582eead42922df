#include "tarnui/keyboard/KeyFuncControl.h"

#include "tarnui/core/ControlFactory.h"
#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/keyboard/MediaIcons.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace TarnUI {

using tarn::IDC_ARROW;
using tarn::IDC_HAND;
using tarn::LoadCursorW;
namespace gp = tarn::gp;

namespace {

constexpr int kKeyWidth = 36;
constexpr int kKeyHeight = 28;
constexpr int kTallKeyHeight = 61;
constexpr int kKeyPitch = 39;
constexpr int kMediaWidth = 43;
constexpr int kMediaPitch = 50;
constexpr int kStretchedWidth = 60; // wider buttons keep their corners: nine-grid
constexpr int kFrameSize = 8;
constexpr int kLastKeyCode = 231;   // values above it are media and application functions

struct Button {
    const wchar_t* name;
    int data;
    int x;
    int width = kKeyWidth;
    int height = kKeyHeight;
};

struct Row {
    int y;
    std::vector<Button> buttons;
};

// A run of keys every kKeyPitch pixels from x.
void Run(std::vector<Button>& row, int x, std::initializer_list<std::pair<const wchar_t*, int>> keys)
{
    for (const auto& [name, data] : keys) {
        row.push_back({name, data, x});
        x += kKeyPitch;
    }
}

std::vector<Row> KeyRows()
{
    std::vector<Row> rows(6);
    rows[0].y = 38;
    auto& f = rows[0].buttons;
    f = {{L"Esc", 41, 0},   {L"F1", 58, 78},   {L"F2", 59, 117},  {L"F3", 60, 156},  {L"F4", 61, 195},
         {L"F5", 62, 260},  {L"F6", 63, 299},  {L"F7", 64, 338},  {L"F8", 65, 377},  {L"F9", 66, 442},
         {L"F10", 67, 481}, {L"F11", 68, 520}, {L"F12", 69, 559}, {L"Print", 70, 616}, {L"Scroll Lock", 71, 655},
         {L"Pause", 72, 694}};

    rows[1].y = 76;
    auto& n = rows[1].buttons;
    n.push_back({L"~", 53, 0});
    Run(n, 39, {{L"1", 30}, {L"2", 31}, {L"3", 32}, {L"4", 33}, {L"5", 34}, {L"6", 35}, {L"7", 36}, {L"8", 37},
                {L"9", 38}, {L"0", 39}, {L"-", 45}, {L"=", 46}});
    n.push_back({L"Back", 42, 507, 88});
    n.insert(n.end(), {{L"Ins", 73, 616}, {L"Home", 74, 655}, {L"PgUp", 75, 694}, {L"NumLock", 83, 750},
                       {L"/", 84, 789}, {L"*", 85, 828}, {L"-", 86, 867}});

    rows[2].y = 109;
    auto& q = rows[2].buttons;
    q.push_back({L"Tab", 43, 0, 75});
    Run(q, 78, {{L"Q", 20}, {L"W", 26}, {L"E", 8}, {L"R", 21}, {L"T", 23}, {L"Y", 28}, {L"U", 24}, {L"I", 12},
                {L"O", 18}, {L"P", 19}});
    q.insert(q.end(), {{L"[", 47, 468, 35}, {L"]", 48, 507, 35}, {L"\\", 49, 546, 49}, {L"Del", 76, 616},
                       {L"End", 77, 655}, {L"PgDn", 78, 694}, {L"7", 95, 750}, {L"8", 96, 789}, {L"9", 97, 828},
                       {L"+", 87, 867, kKeyWidth, kTallKeyHeight}});

    rows[3].y = 142;
    auto& a = rows[3].buttons;
    a.push_back({L"Caps", 57, 0, 85});
    Run(a, 88, {{L"A", 4}, {L"S", 22}, {L"D", 7}, {L"F", 9}, {L"G", 10}, {L"H", 11}, {L"J", 13}, {L"K", 14},
                {L"L", 15}, {L";", 51}, {L"'", 52}});
    a.insert(a.end(), {{L"Enter", 40, 517, 78}, {L"4", 92, 750}, {L"5", 93, 789}, {L"6", 94, 828}});

    rows[4].y = 175;
    auto& z = rows[4].buttons;
    z.push_back({L"Shift", 225, 0, 101});
    Run(z, 104, {{L"Z", 29}, {L"X", 27}, {L"C", 6}, {L"V", 25}, {L"B", 5}, {L"N", 17}, {L"M", 16}, {L",<", 54},
                 {L".>", 55}, {L"/?", 56}});
    z.insert(z.end(), {{L"Shift", 229, 494, 101}, {L"Up", 82, 655}, {L"1", 89, 750}, {L"2", 90, 789},
                       {L"3", 91, 828}, {L"Enter", 88, 867, kKeyWidth, kTallKeyHeight}});

    rows[5].y = 208;
    rows[5].buttons = {{L"Ctrl", 224, 0, 50},   {L"Win", 227, 53, 50},  {L"Alt", 226, 106, 50},
                       {L"Space", 44, 159, 224}, {L"Alt", 230, 386, 50}, {L"Win", 231, 439, 50},
                       {L"App", 101, 492, 50},  {L"Ctrl", 228, 545, 50}, {L"Left", 80, 616},
                       {L"Down", 81, 655},      {L"Right", 79, 694},    {L"0", 98, 750},
                       {L".", 99, 789, 75}};
    return rows;
}

MControl* MakeKeyFuncControl(const ControlArgs& a)
{
    return new KeyFuncControl(a.parent, a.id, a.rect, a.visible);
}

const ControlCreator s_registered = RegisterControlClass(L"KeyFuncControl", &MakeKeyFuncControl);

} // namespace

KeyFuncControl::KeyFuncControl(MObject* parent, unsigned id, CRect rect, int visible)
    : MPanel(parent, id, rect, L"", visible, 1)
{
    (void)s_registered;
}

KeyFuncControl::~KeyFuncControl() = default;

void KeyFuncControl::AddItem(const wchar_t* name, int data, CRect rect, const wchar_t* iconFile)
{
    FUNC_ITEM item;
    item.name = name;
    item.data = data;
    item.rect = rect;
    if (iconFile && *iconFile)
        item.icon = MRender::LoadImageFromFile(Manager::GetSkinFolder() + iconFile);
    std::lock_guard lock(m_itemLock);
    m_items.push_back(std::move(item));
}

void KeyFuncControl::InitItemInfo()
{
    ClearItems();
    int x = 0;
    for (const tarn::MediaIcon& media : tarn::kMediaIcons) {
        AddItem(L"", media.value, CRect(x, 0, x + kMediaWidth, kKeyHeight), media.file);
        x += kMediaPitch;
    }
    for (const Row& row : KeyRows()) {
        for (const Button& b : row.buttons)
            AddItem(b.name, b.data, CRect(b.x, row.y, b.x + b.width, row.y + b.height), nullptr);
    }
}

void KeyFuncControl::ClearItems()
{
    std::lock_guard lock(m_itemLock);
    m_items.clear();
}

void KeyFuncControl::SetItemDesc(int data, const CString& name)
{
    std::lock_guard lock(m_itemLock);
    const auto it = std::find_if(m_items.begin(), m_items.end(), [data](const FUNC_ITEM& i) { return i.data == data; });
    if (it != m_items.end())
        it->name = name;
}

void KeyFuncControl::SetItemCheckByItemData(int data, int key, int key2)
{
    m_pressed = -1;
    m_checked = -1;
    if (data != 0) {
        std::lock_guard lock(m_itemLock);
        for (size_t i = 0; i < m_items.size(); ++i) {
            const FUNC_ITEM& item = m_items[i];
            if (item.data == data && item.key == key && item.key2 == key2) {
                m_checked = static_cast<int>(i);
                break;
            }
        }
    }
    UpdateControl(1);
}

bool KeyFuncControl::GetCurItemData(int&, int& data, int& key, int& key2, CString& name)
{
    std::lock_guard lock(m_itemLock);
    if (m_pressed < 0 || m_pressed >= static_cast<int>(m_items.size()))
        return false;
    const FUNC_ITEM& item = m_items[static_cast<size_t>(m_pressed)];
    data = item.data;
    key = item.key;
    key2 = item.key2;
    name = item.name;
    return true;
}

std::vector<FUNC_ITEM> KeyFuncControl::GetItems()
{
    std::lock_guard lock(m_itemLock);
    return m_items;
}

int KeyFuncControl::GetItemCount()
{
    std::lock_guard lock(m_itemLock);
    return static_cast<int>(m_items.size());
}

CRect KeyFuncControl::WindowRect(const FUNC_ITEM& item) const
{
    CRect r = item.rect;
    r.OffsetRect(m_rect.left, m_rect.top);
    return r;
}

int KeyFuncControl::ItemAt(CPoint point)
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (WindowRect(m_items[i]).PtInRect(point))
            return static_cast<int>(i);
    }
    return -1;
}

int KeyFuncControl::OnControlMouseMove(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    const int before = m_hover;
    if (m_rect.PtInRect(point)) {
        std::unique_lock lock(m_itemLock);
        const int count = static_cast<int>(m_items.size());
        if (m_hover >= 0 && m_hover < count && WindowRect(m_items[static_cast<size_t>(m_hover)]).PtInRect(point)) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            const FUNC_ITEM& item = m_items[static_cast<size_t>(m_hover)];
            if (item.data > kLastKeyCode && !item.name.IsEmpty() && m_tooltipItem != m_hover) {
                const CString name = item.name;
                const CRect rect = WindowRect(item);
                m_tooltipItem = m_hover;
                lock.unlock();
                SetTooltip(name, rect);
            }
            return 1;
        }
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        m_hover = -1;
        m_tooltipItem = -1;
        m_hover = ItemAt(point);
        lock.unlock();
        ClearTooltip();
    } else {
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        if (m_manager && m_manager->GetTooltipCtrlID() == m_id && m_tooltipItem >= 0) {
            ClearTooltip();
            m_tooltipItem = -1;
        }
        m_hover = -1;
    }
    if (m_hover != before && m_visible) {
        UpdateControl(1);
        return 1;
    }
    return 0;
}

int KeyFuncControl::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled)
        return 1;
    if (m_rect.PtInRect(point)) {
        m_pressed = m_hover;
        SendMessageW(1, static_cast<WPARAM>(m_hover), 0);
    }
    if (m_visible)
        UpdateControl(1);
    return 1;
}

int KeyFuncControl::OnControlLButtonUp(unsigned, CPoint)
{
    return 0;
}

int KeyFuncControl::OnControlScroll(int, unsigned, CPoint)
{
    return 1;
}

void KeyFuncControl::DrawItem(gp::Graphics& g, const FUNC_ITEM& item, int state, const gp::Font& font,
                              const gp::StringFormat& format)
{
    const CRect& r = item.rect;
    if (m_image) {
        const CRect frame = FrameRect(std::min(state, std::max(m_frameCount, 1) - 1));
        if (r.Width() <= kStretchedWidth)
            g.DrawImage(m_image, gp::Rect(r.left, r.top, r.Width(), r.Height()), frame.left, frame.top, frame.Width(),
                        frame.Height(), gp::UnitPixel);
        else
            MRender::DrawImageFrame(g, m_image, r, frame.left, frame.top, frame.Width(), frame.Height(), kFrameSize);
    }
    if (item.icon) {
        const int x = r.left + (r.Width() - tarn::kMediaIconSize) / 2;
        const int y = r.top + (r.Height() - tarn::kMediaIconSize) / 2;
        g.DrawImage(item.icon.get(), gp::Rect(x, y, tarn::kMediaIconSize, tarn::kMediaIconSize));
    } else if (!item.name.IsEmpty()) {
        gp::SolidBrush text(m_textColor);
        g.DrawString(item.name.GetString(), item.name.GetLength(), &font,
                     gp::RectF(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.Width()),
                               static_cast<float>(r.Height())),
                     &format, &text);
    }
}

void KeyFuncControl::DrawControl(HDC& dc, CRect)
{
    if (PrepareCache(dc)) {
        gp::Graphics g(GetCacheDC());
        g.SetTextRenderingHint(gp::TextRenderingHintClearTypeGridFit);
        g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
        gp::Font font(GetFontFamily(), static_cast<float>(m_fontSize), gp::FontStyleRegular, gp::UnitPixel);
        gp::StringFormat format;
        format.SetAlignment(gp::StringAlignmentCenter);
        format.SetLineAlignment(gp::StringAlignmentCenter);
        std::lock_guard lock(m_itemLock);
        for (size_t i = 0; i < m_items.size(); ++i) {
            const int index = static_cast<int>(i);
            const int state = index == m_checked || index == m_pressed ? 2 : index == m_hover ? 1 : 0;
            DrawItem(g, m_items[i], state, font, format);
        }
    }
    BlitCache(dc);
}

} // namespace TarnUI
