/*
 * Creates a small top-most popup over its owner and fills it with a looping loading animation on a
 * dark ground.
 */
#include "app/WaitDlg.h"

#include "tarnui/controls/CGifPicture.h"
#include "tarnui/platform/WinUser.h"

namespace corvane {

using TarnUI::CRect;

tarn::HWND WaitDlg::CreateOver(TarnUI::MWindow& owner)
{
    const CRect area = owner.GetWindowRect();
    // Centres the square: an owner 1280 wide at left 0 gives x = (1280 - 102) / 2 = 589; an owner
    // narrower than Size gives a window overhanging both its sides.
    const int x = area.left + (area.Width() - Size) / 2;
    const int y = area.top + (area.Height() - Size) / 2;
    return Create(owner.GetSafeHwnd(), L"WaitDlg", tarn::WS_POPUP | tarn::WS_VISIBLE | tarn::WS_CLIPSIBLINGS | tarn::WS_CLIPCHILDREN,
                  tarn::WS_EX_TOOLWINDOW, CRect(x, y, x + Size, y + Size));
}

int WaitDlg::OnInitDialog()
{
    SetLayeredWindow(1);
    MDialog::OnInitDialog();
    EnableWndDrag(1);
    // Raised above other windows without this call activating it.
    SetWindowPos(tarn::HWND_TOPMOST, 0, 0, 0, 0, tarn::SWP_NOMOVE | tarn::SWP_NOSIZE | tarn::SWP_NOACTIVATE);
    SetMTimer(10);
    return 1;
}

void WaitDlg::InitUI(CRect)
{
    GetPaintManager().SetBackColor(0x333333, 0x333333);
    // Inset one pixel on every side, so the background colour shows as a frame.
    auto* gif = static_cast<TarnUI::CGifPicture*>(CreateControl(L"CGifPicture", Animation, CRect(1, 1, Size - 1, Size - 1)));
    if (!gif)
        return;
    gif->SetImage(L"loading.gif", 1);
    gif->SetRunState(1, 0);
    gif->AddMTimer();
}

} // namespace corvane
