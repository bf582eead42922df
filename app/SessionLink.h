#pragma once

#include "platform/session/SleepWatch.h"
#include "tarnui/platform/WinTypes.h"

#include <mutex>
#include <string>

namespace corvane {

class KeyboardDlg;

// What the desktop session tells the running program: a termination signal ends it through its
// exit path (ExitNow, status 0), and a resume from sleep rescans for the keyboard as an arrival
// does. The requests may come from any thread, before or while the main window exists.
class SessionLink {
public:
    // The system bus, or a private one (tests).
    explicit SessionLink(std::string busAddress = {}) : m_busAddress(std::move(busAddress)) {}
    ~SessionLink();
    SessionLink(const SessionLink&) = delete;
    SessionLink& operator=(const SessionLink&) = delete;

    // Any thread. Before the window exists the request waits for it.
    void RequestExit();
    // Once the window exists: hands it a waiting exit request and listens for resumes.
    void Attach(KeyboardDlg& dialog);
    // Before the window object goes.
    void Detach();
    // A resume from sleep: the rescan task.
    void OnResume();

private:
    std::string m_busAddress;
    std::mutex m_lock;
    KeyboardDlg* m_dialog = nullptr;
    tarn::HWND m_window = nullptr; // taken once: a handle stays safe to post to after the window went
    bool m_exitWaiting = false;
    SleepWatch m_sleep;
};

} // namespace corvane
