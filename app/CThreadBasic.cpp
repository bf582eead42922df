/*
 * Runs a derived class's Run on a worker thread. Start resets the pacing and launches ThreadMain,
 * which loops passes until m_running drops to zero. Stop clears that flag, wakes any wait for
 * work, waits for the done signal and joins. m_control serialises Start and Stop against each
 * other. m_wakeMutex guards m_woken and m_doneMutex guards m_done, each paired with its own
 * condition variable.
 */
#include "app/CThreadBasic.h"

namespace corvane {

CThreadBasic::CThreadBasic(Clock& clock) : m_clock(clock)
{
}

CThreadBasic::~CThreadBasic()
{
    Stop();
}

bool CThreadBasic::Start()
{
    std::lock_guard control(m_control);
    if (m_running.load() != 0)
        return false;
    // A loop that ended by itself leaves a joinable thread, whether repeat was off or Stop was
    // called from inside. Joining it here lets a new std::thread be assigned, since assigning over
    // a joinable thread terminates the program.
    if (m_thread.joinable())
        m_thread.join(); // it ended its loop from inside
    m_interval = DefaultInterval;
    m_repeat = 1;
    m_startTick = m_clock.TickCount();
    {
        std::lock_guard lock(m_doneMutex);
        m_done = false;
    }
    m_running = 1;
    m_thread = std::thread(&CThreadBasic::ThreadMain, this);
    m_threadId = m_thread.get_id();
    return true;
}

void CThreadBasic::Stop()
{
    // The worker can't join itself, so from its own thread Stop only clears the flag. The loop
    // then exits after the current pass.
    if (std::this_thread::get_id() == m_threadId.load()) {
        m_running = 0;
        return;
    }
    std::lock_guard control(m_control);
    if (m_running.exchange(0) != 0) {
        // Releases a thread waiting in the HasWork branch, whose predicate also reads m_running.
        Wake();
        std::unique_lock lock(m_doneMutex);
        m_clock.WaitFor(m_doneEvent, lock, StopWait, [this] { return m_done; });
    }
    if (m_thread.joinable())
        m_thread.join();
    m_threadId = std::thread::id();
}

void CThreadBasic::Wake()
{
    {
        std::lock_guard lock(m_wakeMutex);
        m_woken = true;
    }
    m_wakeEvent.notify_all();
}

void CThreadBasic::ThreadMain()
{
    const Clock::Millis interval(m_interval);
    Clock::Millis deadline = m_clock.Now();
    while (m_running.load() != 0) {
        {
            // A Wake from here on, even during the pass, keeps the wait below from starting.
            std::lock_guard lock(m_wakeMutex);
            m_woken = false;
        }
        Run();
        if (m_repeat == 0)
            break;
        if (!HasWork()) {
            std::unique_lock lock(m_wakeMutex);
            m_wakeEvent.wait(lock, [this] { return m_woken || m_running.load() == 0; });
            // After an idle wait the schedule restarts from now, so the idle time is not counted
            // as missed deadlines.
            deadline = m_clock.Now();
            continue;
        }
        deadline += interval;
        const Clock::Millis now = m_clock.Now();
        // Example: interval 16, deadline 100 after the step above, now 140 after an overrun.
        // (140-100)/16+1 = 3, so the deadline becomes 148, the first one after now, and 116 and
        // 132 are skipped.
        if (deadline < now && interval.count() > 0)
            deadline += ((now - deadline) / interval + 1) * interval;
        if (m_running.load() == 0)
            break;
        m_clock.SleepUntil(deadline);
    }
    {
        std::lock_guard lock(m_doneMutex);
        m_done = true;
    }
    m_doneEvent.notify_all();
}

} // namespace corvane
