/*
 * Test helpers for the close behaviour. RecordingCloseHost logs each host call as a string, with
 * tooltips written as "tip:" plus their UTF-8 text. CloseTestWindow offers every message to the
 * attached CloseBehaviour first and falls back to MDialog when the behaviour is unset or does not
 * handle the message.
 */
#pragma once

#include "app/CloseBehaviour.h"
#include "tarnui/windows/MDialog.h"

#include <string>
#include <vector>

namespace corvane::test {

struct RecordingCloseHost : CloseHost {
    void EndProgram() override { log.push_back("end"); }
    void ClosePopups() override { log.push_back("popups"); }
    void SetCloseTooltip(const tarn::CString& text) override { log.push_back("tip:" + text.ToUtf8()); }
    std::vector<std::string> log;
};

// The main window: passes its messages to the close behaviour as the program's does.
struct CloseTestWindow : TarnUI::MDialog {
    tarn::LRESULT OnWindowMessage(unsigned msg, tarn::WPARAM wparam, tarn::LPARAM lparam) override
    {
        // A handled message returns 0 and never reaches MDialog.
        if (behaviour && behaviour->OnWindowMessage(msg, wparam, lparam))
            return 0;
        return MDialog::OnWindowMessage(msg, wparam, lparam);
    }
    // Null until a test attaches a behaviour. The tray test clears it before its objects go away.
    CloseBehaviour* behaviour = nullptr;
};

} // namespace corvane::test
