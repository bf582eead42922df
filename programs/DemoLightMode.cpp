/*
 * Picks one light mode once the window is ready. Start stores the dialog and the mode in
 * file-scope globals and starts a timer. On each tick, Step checks that the keyboard is connected,
 * no task is queued and the mode list has entries. After 10 s it gives up and writes a message to
 * stderr; on success it shows the lighting page and picks the mode.
 */
#include "programs/DemoLightMode.h"

#include "app/KeyboardDlg.h"
#include "app/MainWindowIds.h"
#include "tarnui/controls/DListBox.h"

#include <cstdio>

namespace corvane {

namespace {

constexpr tarn::UINT_PTR PickTimer = 0x70A6;
constexpr unsigned ModeList = 71;
constexpr int GiveUpMs = 10000;

KeyboardDlg* g_dialog = nullptr;
int g_mode = 0;
int g_waited = 0;

void Step(tarn::HWND, tarn::UINT, tarn::UINT_PTR, tarn::DWORD)
{
    KeyboardDlg& dialog = *g_dialog;
    auto* list = dynamic_cast<TarnUI::DListBox*>(dialog.GetControl(ModeList));
    const bool ready = dialog.KeyboardConnected() && dialog.Core().Tasks().IsEmpty() && list && list->GetItemCount() > 0;
    // The counter grows by StepMs on each tick, so with 200 ms steps the 50th tick that is not
    // ready reaches 10000 and falls through to the give-up path.
    if (!ready && (g_waited += DemoLightMode::StepMs) < GiveUpMs)
        return;
    dialog.KillTimer(PickTimer);
    // The timer is already killed, so both failures are final. A negative result from SetCurData
    // means no entry of the list carries the mode.
    if (!ready || list->SetCurData(g_mode) < 0) {
        std::fprintf(stderr, "corvane-demo: light mode %d is not offered for this keyboard\n", g_mode);
        return;
    }
    dialog.SelectTab(MainTab::Lighting);
    // The mode is already selected, so notification code 2 on the list is the same message a click
    // on the entry sends.
    dialog.OnMessage(ModeList, 2, 0, 0);
}

} // namespace

void DemoLightMode::Start(KeyboardDlg& dialog, int mode)
{
    g_dialog = &dialog;
    g_mode = mode;
    g_waited = 0;
    dialog.SetTimer(PickTimer, StepMs, &Step);
}

} // namespace corvane
