/*
 * Builds a popup menu out of MenuItem controls, stacks them top to bottom, and posts every item
 * notification to an owner window as a chosen message. Items, separators and sub-menus can be
 * added before or after the window exists, and SetMenuPoint recomputes every rect and the window
 * size after each change. Sub-menus are separate MenuWnd objects linked by m_parentMenu; they are
 * opened one at a time through m_openSub and created on first show without activation. Per-item
 * changes made before the window exists wait in m_pending until OnInitDialog replays them.
 */
#include "tarnui/windows/MenuWnd.h"

#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinUser.h"

#include <cmath>

namespace TarnUI {

using namespace tarn;

namespace {

constexpr DWORD kMenuStyle = 0x80B;
// Id that turns a control that is not a MenuItem into a separator line in SetMenuPoint: one pixel
// high, taking four pixels of the column.
constexpr unsigned kSeparatorId = static_cast<unsigned>(-1);

} // namespace

MenuWnd::MenuWnd(MObject* parent) : m_fontName(Manager::GetFontName()), m_fontSize(Manager::GetFontWidth())
{
    m_colorKey = 0xFFFFFF;
    m_parentObject = parent;
}

int MenuWnd::Create(HWND owner, CPoint at, unsigned message, const CString& background, int corner, int width,
                    enumBackMode mode)
{
    SetBackMode(mode, corner);
    LoadBKImage(background);
    return CreateWindowAt(owner, at, message, width);
}

int MenuWnd::Create(HWND owner, CPoint at, unsigned message, unsigned backgroundId, int corner, int width,
                    enumBackMode mode)
{
    SetBackMode(mode, corner);
    LoadBKImage(backgroundId, L"PNG");
    return CreateWindowAt(owner, at, message, width);
}

int MenuWnd::Create(HWND owner, CPoint at, unsigned message)
{
    return CreateWindowAt(owner, at, message, m_width);
}

// The window starts square, width by width, at the given point; SetMenuPoint resizes it to the
// items' height whenever it runs with a window. The result is 1 on success, else 0.
int MenuWnd::CreateWindowAt(HWND owner, CPoint at, unsigned message, int width, DWORD exStyle)
{
    m_message = message;
    m_width = width;
    m_owner = owner;
    return MWindow::Create(owner, L"Menu Window", kMenuStyle, exStyle, CRect(at.x, at.y, at.x + width, at.y + width))
               ? 1
               : 0;
}

// Deletes every sub-menu given to AddSubMenu, and each of those deletes its own, so a sub-menu
// must come from new and be added to one menu only.
MenuWnd::~MenuWnd()
{
    for (MenuWnd* sub : m_subMenus)
        delete sub;
}

// The parent takes ownership of menu and the new item opens it; a null menu adds nothing.
int MenuWnd::AddSubMenu(const CString& text, unsigned id, MenuWnd* menu)
{
    if (!menu)
        return -1;
    menu->m_parentMenu = this;
    m_subMenus.push_back(menu);
    if (MenuItem* item = NewItem(text, id))
        item->SetPopupMenu(menu);
    SetMenuPoint();
    return -1;
}

// A null item, or one without a popup, closes the open sub-menu and its whole chain, because
// ShowSubMenu(nullptr) runs on it before it is hidden. Asking again for the sub-menu already open
// only moves it to the item.
void MenuWnd::ShowSubMenu(MenuItem* item)
{
    MenuWnd* sub = item ? item->GetPopupMenu() : nullptr;
    if (m_openSub && m_openSub != sub) {
        m_openSub->ShowSubMenu(nullptr);
        m_openSub->ShowWindow(SW_HIDE);
        m_openSub = nullptr;
    }
    if (!sub || !m_hwnd)
        return;
    CPoint at(item->GetRect().right, item->GetRect().top);
    ClientToScreen(at);
    // The sub-menu never takes activation, so this menu stays open (and closes both when a
    // click lands elsewhere).
    if (!sub->GetSafeHwnd()) {
        if (!sub->CreateWindowAt(m_hwnd, at, m_message, sub->m_width,
                                 WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE))
            return;
        // CreateWindowAt recorded this menu as the sub-menu's owner; resetting it to this menu's
        // owner lets choices in the sub-menu reach the same window.
        sub->m_owner = m_owner;
    } else {
        sub->SetWindowPos(HWND_TOP, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
    sub->ShowWindow(SW_SHOWNOACTIVATE);
    m_openSub = sub;
}

LRESULT MenuWnd::OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam)
{
    // Only sub-menus refuse activation on a click; the root menu activates as usual.
    if (msg == WM_MOUSEACTIVATE && m_parentMenu)
        return MA_NOACTIVATE;
    return MPopupWnd::OnWindowMessage(msg, wparam, lparam);
}

void MenuWnd::SetHoverColor(gp::ARGB colour)
{
    m_hoverColor = colour;
    SetMenuPoint();
}

// The picture stays held by the manager's resource entry, and the menu keeps only its pointer; a
// failed load clears the picture and returns 0.
int MenuWnd::SetCheckImage(const wchar_t* file)
{
    ImgResInfo* info = m_manager.AddImgResInfo(file, 1);
    m_checkImage = info ? info->image.get() : nullptr;
    SetMenuPoint();
    return info ? 1 : 0;
}

int MenuWnd::SetHoverImage(const wchar_t* file)
{
    ImgResInfo* info = m_manager.AddImgResInfo(file, 1);
    m_hoverImage = info ? info->image.get() : nullptr;
    SetMenuPoint();
    return info ? 1 : 0;
}

// Changes queued while no window existed are applied in the order they were made, then dropped,
// and the layout is computed once.
int MenuWnd::OnInitDialog()
{
    MPopupWnd::OnInitDialog();
    for (const PendingChange& change : m_pending)
        Apply(change);
    m_pending.clear();
    SetMenuPoint();
    return 1;
}

MenuItem* MenuWnd::NewItem(const CString& text, unsigned id)
{
    // The family the manager loaded for the window, else the system's of that name.
    const gp::FontFamily* family = m_manager.FindTempFont(m_fontName.GetString());
    gp::Font font = family ? gp::Font(family, static_cast<gp::REAL>(m_fontSize), m_fontStyle, gp::UnitPixel)
                           : gp::Font(m_fontName.GetString(), static_cast<gp::REAL>(m_fontSize), m_fontStyle,
                                      gp::UnitPixel);
    gp::StringFormat format(gp::StringFormatFlagsNoWrap);
    gp::RectF bounds;
    HDC screen = GetDC(nullptr);
    {
        gp::Graphics g(screen);
        g.MeasureString(text.GetString(), -1, &font, gp::RectF{0, 0, 0, 0}, &format, &bounds);
    }
    ReleaseDC(nullptr, screen);
    const auto textWidth = static_cast<int>(std::ceil(bounds.Width));
    // A text too wide for the menu widens it for every item.
    if (m_width - m_textOffset - 4 < textWidth)
        m_width = textWidth + m_textOffset + 4;
    auto* item = static_cast<MenuItem*>(CreateControl(L"MenuItem", id, CRect(), text.GetString()));
    if (item)
        item->SetFont(m_fontName.GetString(), m_fontSize, m_fontStyle);
    return item;
}

int MenuWnd::AddMenu(const CString& text, unsigned id, const CString& icon, int checkItem, int check)
{
    if (MenuItem* item = NewItem(text, id)) {
        if (!icon.IsEmpty())
            item->SetImage(icon.GetString(), 4);
        item->SetCheckItem(checkItem);
        item->SetCheck(check);
    }
    SetMenuPoint();
    return -1;
}

int MenuWnd::AddMenu(const CString& text, unsigned id, int iconResourceId, int checkItem, int check)
{
    if (MenuItem* item = NewItem(text, id)) {
        if (iconResourceId > 0)
            item->SetImage(static_cast<unsigned>(iconResourceId), L"PNG", 4);
        item->SetCheckItem(checkItem);
        item->SetCheck(check);
    }
    SetMenuPoint();
    return -1;
}

int MenuWnd::AddSeparator(unsigned id, const CString& picture)
{
    if (auto* item = static_cast<MenuItem*>(CreateControl(L"MenuItem", id, CRect(), L""))) {
        item->SetSeparator(1);
        if (!picture.IsEmpty())
            item->SetImage(picture.GetString(), 1);
    }
    SetMenuPoint();
    return -1;
}

// Starts y at the top margin, or at 2 if that is 0, and gives hidden items an empty rect with no
// height. Example with zero margins and an item height of 30: two items and a separator give y = 2
// + 30 + 30 + 4 = 66, and a window 68 high.
void MenuWnd::SetMenuPoint()
{
    int y = m_topMargin ? m_topMargin : 2;
    for (MControl* control : GetControls()) {
        auto* item = dynamic_cast<MenuItem*>(control);
        if (!item) {
            if (control->GetControlID() == kSeparatorId) {
                control->SetRect(CRect(m_textOffset + 4, y + 1, m_width - 9, y + 2));
                y += 4;
            }
            continue;
        }
        // The menu's check style only adds the check column; it never takes away one an item
        // already has.
        item->SetCheckItem(item->IsCheckItem() || m_checkStyle);
        if (!item->IsVisible()) {
            item->SetRect(CRect());
        } else if (item->IsSeparator()) {
            item->SetRect(CRect(m_textOffset + 1, y + 1, m_width - 1, y + 2));
            y += 4;
        } else {
            item->SetRect(CRect(2, y, m_width - 2, y + m_itemHeight));
            y += m_itemHeight;
            item->SetIconWidth(m_textOffset);
            item->SetHoverColor(m_hoverColor);
            item->SetHoverImage(m_hoverImage);
            item->SetCheckImage(m_checkImage);
        }
    }
    const int height = y + (m_bottomMargin ? m_bottomMargin : 2);
    if (m_hwnd) {
        const CRect r = GetWindowRect();
        SetWindowPos(nullptr, r.left, r.top, m_width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        InvalidateRect(CRect(0, 0, m_width, height), 0);
    }
}

// Each notification reaches the owner as m_message, with the item id in lparam; only code 2 also
// closes the menus.
LRESULT MenuWnd::OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM)
{
    if (m_owner)
        tarn::PostMessageW(m_owner, m_message, wparam, static_cast<LPARAM>(id));
    if (code != 2)
        return 0;
    // A choice closes the whole chain of menus from the first one.
    MenuWnd* root = this;
    while (root->m_parentMenu)
        root = root->m_parentMenu;
    // Posted rather than sent, so the close runs after this handler returns.
    root->PostMessageW(WM_CLOSE, 0, 0);
    return 0;
}

// Sub-menu windows close with this one, but their objects live until this menu's destructor
// deletes them.
LRESULT MenuWnd::OnDestroy()
{
    m_openSub = nullptr;
    for (MenuWnd* sub : m_subMenus)
        sub->DestroyWindow();
    return 0;
}

// A sub-menu belongs to its parent menu and lives as long as that one.
LRESULT MenuWnd::PostNcDestroy()
{
    // A root menu must come from new, since its object is deleted here.
    if (!m_parentMenu)
        delete this;
    return 0;
}

// With a window the change shows at once and the layout is redone, because visibility changes
// heights; otherwise the change waits for OnInitDialog.
void MenuWnd::Queue(PendingChange change)
{
    if (m_hwnd) {
        Apply(change);
        SetMenuPoint();
    } else {
        m_pending.push_back(std::move(change));
    }
}

void MenuWnd::Apply(const PendingChange& change)
{
    // An id with no control, or with a control that is not a MenuItem, is ignored.
    auto* item = dynamic_cast<MenuItem*>(GetControl(change.id));
    if (!item)
        return;
    switch (change.kind) {
    case PendingChange::Kind::Title:
        item->SetTitle(change.title.GetString());
        break;
    case PendingChange::Kind::Visible:
        item->SetVisible(change.value);
        break;
    case PendingChange::Kind::Enable:
        item->SetEnabled(change.value);
        break;
    case PendingChange::Kind::Check:
        item->SetCheck(change.value);
        break;
    }
}

void MenuWnd::SetItemTitle(unsigned id, const CString& title)
{
    Queue({id, PendingChange::Kind::Title, title, 0});
}

void MenuWnd::SetItemVisible(unsigned id, int visible)
{
    Queue({id, PendingChange::Kind::Visible, CString(), visible});
}

void MenuWnd::SetItemEnable(unsigned id, int enabled)
{
    Queue({id, PendingChange::Kind::Enable, CString(), enabled});
}

void MenuWnd::SetItemCheck(unsigned id, int check)
{
    Queue({id, PendingChange::Kind::Check, CString(), check});
}

} // namespace TarnUI
