/*
 * Opens a pop-up menu at the cursor with one entry per item, each carrying its command.
 */
#include "app/PopupMenu.h"

#include "tarnui/platform/WinUser.h"
#include "tarnui/windows/MenuWnd.h"

namespace corvane {

void OpenPopupMenu(tarn::HWND owner, unsigned message, const std::vector<KeyMenuItem>& items)
{
    tarn::POINT at{};
    tarn::GetCursorPos(&at);
    // The menu deletes itself once its window is gone.
    auto* menu = new TarnUI::MenuWnd;
    // Only a failed creation leaves no window that would delete the menu, so it is deleted here.
    if (!menu->Create(owner, TarnUI::CPoint(at.x, at.y), message, tarn::CString(), 30, 200, TarnUI::BackModeFrame)) {
        delete menu;
        return;
    }
    for (const KeyMenuItem& item : items)
        menu->AddMenu(item.text, static_cast<unsigned>(item.command));
    menu->ShowWindow(tarn::SW_SHOW);
}

} // namespace corvane
