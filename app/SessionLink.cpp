/*
 * Passes exit requests and resumes from sleep to the dialog, with m_lock guarding the dialog
 * pointer, the window handle and the waiting flag. An exit asked for before Attach is kept and
 * posted at Attach; after Detach the pointer is null again, so a later exit waits and a resume is
 * dropped.
 */
#include "app/SessionLink.h"

#include "app/KeyboardDlg.h"
#include "app/TaskCodes.h"
#include "app/WindowMessages.h"
#include "platform/Log.h"
#include "tarnui/platform/WinUser.h"

namespace corvane {

SessionLink::~SessionLink()
{
    Detach();
}

void SessionLink::RequestExit()
{
    std::lock_guard lock(m_lock);
    if (!m_dialog) {
        m_exitWaiting = true;
        return;
    }
    // Posted, so the exit runs on the window's thread between two messages.
    tarn::PostMessageW(m_window, WindowMessage::ExitRequest, WindowMessage::ExitRequestCode, 0);
}

void SessionLink::Attach(KeyboardDlg& dialog)
{
    {
        std::lock_guard lock(m_lock);
        m_dialog = &dialog;
        m_window = dialog.GetSafeHwnd();
        if (m_exitWaiting)
            tarn::PostMessageW(m_window, WindowMessage::ExitRequest, WindowMessage::ExitRequestCode, 0);
        m_exitWaiting = false;
    }
    // Started outside the lock, which OnResume takes; a failure is only logged and exit requests
    // still work.
    if (!m_sleep.Start([this] { OnResume(); }, m_busAddress))
        Log::Write(LogLevel::Info, "session", "no system bus: a resume from sleep will not rescan");
}

void SessionLink::Detach()
{
    // Stopped before the lock is taken, since a resume callback takes the same lock.
    m_sleep.Stop();
    std::lock_guard lock(m_lock);
    m_dialog = nullptr;
    m_window = nullptr;
}

void SessionLink::OnResume()
{
    std::lock_guard lock(m_lock);
    if (m_dialog)
        m_dialog->Core().QueueTask(TaskCode::DeviceArrived);
}

} // namespace corvane
