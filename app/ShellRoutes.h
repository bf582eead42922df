#pragma once

#include "app/KeyboardAccessNotice.h"

#include <atomic>
#include <functional>
#include <optional>

namespace corvane {

class KeyboardDlg;
struct ProcessContext;

// The main window's ties to the desktop around it: the settings page's autostart check and the
// notice of a keyboard that is plugged in but closed to this user.
class ShellRoutes {
public:
    using RunOnUi = std::function<void(std::function<void()>)>;

    ShellRoutes(KeyboardDlg& dialog, ProcessContext& context, RunOnUi runOnUi);

    // The check's state when the settings page is built.
    bool AutostartOn();
    // A click on the check: the entry follows it, and the check then shows what the entry is.
    void OnAutostartClick();

    // After each scan (worker thread): with no keyboard found, a catalogue keyboard whose node
    // this user may not open is logged and, the first time, shown in a balloon over the
    // connection text; a keyboard found takes the balloon away.
    void AfterScan(bool present);

    // After each paint: under CORVANE_TRACE=start the first one writes the wall-clock time to
    // stderr, which bench/scripts/cold_start.sh compares with the time it started the program.
    void AfterPaint();

private:
    void ShowBalloon(const ClosedHidNode& node);

    KeyboardDlg& m_dialog;
    ProcessContext& m_context;
    RunOnUi m_runOnUi;
    std::optional<KeyboardAccessNotice> m_notice;
    std::atomic<bool> m_balloonShown{false};
    bool m_painted = false;
};

} // namespace corvane
