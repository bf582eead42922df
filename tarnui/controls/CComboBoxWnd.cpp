/*
 * A self-deleting popup window that hosts a CComboBoxList for a combo box. The box is set as its
 * parent object, so a picked row is passed on to the box and the window then closes. Destruction
 * tells the box with code 22.
 */
#include "tarnui/controls/CComboBoxWnd.h"

#include "tarnui/platform/WinUser.h"

namespace TarnUI {

using namespace tarn;

namespace {

CRect ListRect(CRect client)
{
    return {client.left + 3, client.top + 6, client.right - 3, client.bottom - 6};
}

} // namespace

CComboBoxWnd::CComboBoxWnd(MObject* box, const std::vector<ComboItem>& items, gp::Color textColour)
    : m_items(items), m_textColour(textColour)
{
    m_parentObject = box;
    m_manager.SetBackColor(0x130D09, 0xFDA810);
}

HWND CComboBoxWnd::Open(HWND owner, CRect screen, const CString& background, unsigned resourceId,
                        const CString& type, unsigned scrollV, unsigned scrollH)
{
    SetScrollResID(scrollV, scrollH);
    // A background given as a file name takes precedence over a resource id; with neither, the
    // plain back colours stay.
    if (!background.IsEmpty() || resourceId) {
        SetBackMode(BackModeFrame, 6);
        if (!background.IsEmpty())
            LoadBKImage(background);
        else
            LoadBKImage(resourceId, type);
    }
    return Create(owner, L"ComboWnd", WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW,
                  screen);
}

void CComboBoxWnd::InitUI(CRect client)
{
    m_manager.SetBackColor(0x130D09, 0xFDA810);
    // The list is inset 3 pixels left and right and 6 pixels top and bottom.
    m_list = new CComboBoxList(this, CComboBoxList::kListId, ListRect(client));
    m_list->SetManager(&m_manager);
    m_manager.AddControl(1, m_list);
    m_list->SetTextColor(m_textColour);
    m_list->SetItems(m_items);
}

void CComboBoxWnd::UISize(CRect client)
{
    if (m_list)
        m_list->SetRect(ListRect(client));
}

LRESULT CComboBoxWnd::OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    if (id == CComboBoxList::kListId && msg == 2) {
        SendMessageToParent(2, wparam, lparam);
        // Posted rather than sent, so the window closes only after the list's mouse handler has
        // returned.
        PostMessageW(WM_CLOSE, 0, 0);
    }
    return 0;
}

LRESULT CComboBoxWnd::PostNcDestroy()
{
    SendMessageToParent(22, 0, 0);
    // The window owns itself; nothing may use this object after PostNcDestroy.
    delete this;
    return 0;
}

} // namespace TarnUI
