/*
 * A self-closing popup dialog: window dragging is turned off before the base dialog initializes,
 * every non-minimizing resize lays the dialog out again, and notifications go to the parent object
 * as control id 0.
 */
#include "tarnui/windows/MPopupWnd.h"

#include "tarnui/platform/WinUser.h"

namespace TarnUI {

using namespace tarn;

MPopupWnd::MPopupWnd()
{
    m_colorKey = 0xF1F1F1;
}

int MPopupWnd::OnInitDialog()
{
    m_manager.EnableWndDrag(0);
    return MDialog::OnInitDialog();
}

// Translucency is the creator's call (SetupBackTranslucent), not every resize's.
LRESULT MPopupWnd::OnSize(unsigned type, int, int)
{
    if (type != SIZE_MINIMIZED)
        Relayout();
    return 0;
}

LRESULT MPopupWnd::OnNcActivate(int active)
{
    // Posting queues the close rather than running it inside the activation change.
    if (!active)
        PostMessageW(WM_CLOSE, 0, 0);
    return 0;
}

LRESULT MPopupWnd::SendMessageToParent(unsigned code, WPARAM wparam, LPARAM lparam)
{
    return m_parentObject ? m_parentObject->OnBaseMessage(0, code, wparam, lparam) : 0;
}

} // namespace TarnUI
