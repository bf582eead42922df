/*
 * Shows and hides a control's balloon through the dialog behind the control's paint manager,
 * converting the client point to screen coordinates first. Both calls pass a key derived from the
 * control's address, so a hide can be matched to the control that showed the balloon.
 */
#include "Balloon.h"

#include "tarnui/core/PaintManager.h"
#include "tarnui/windows/MDialog.h"

namespace TarnUI {

namespace {
MDialog* DialogOf(MControl& control)
{
    PaintManager* manager = control.GetManager();
    return manager ? dynamic_cast<MDialog*>(manager->GetMDialog()) : nullptr;
}

// Distinct for each control of a window, never 0.
int KeyOf(const MControl& control)
{
    // The mask keeps the value below 2^30, so the cast to int stays positive. For example, address
    // 0x1240 shifts to 0x124, and or-ing 1 gives 0x125.
    return static_cast<int>((reinterpret_cast<uintptr_t>(&control) >> 4) & 0x3FFFFFFF) | 1;
}
} // namespace

int ShowControlBalloon(MControl& control, const CString& text, CPoint at, unsigned type, unsigned mode)
{
    MDialog* dialog = DialogOf(control);
    // Empty text returns 0 without touching the balloon.
    if (!dialog || text.IsEmpty())
        return 0;
    dialog->ClientToScreen(at);
    if (!dialog->SetAirBladderMsg(text.GetString(), tarn::POINT(at.x, at.y), type, mode))
        return 0;
    return dialog->ShowAirBladder(1, KeyOf(control));
}

int HideControlBalloon(MControl& control)
{
    MDialog* dialog = DialogOf(control);
    return dialog ? dialog->ShowAirBladder(0, KeyOf(control)) : 0;
}

} // namespace TarnUI
