/*
 * Runs queued work on the worker thread: each pass starts the front task, runs its handler,
 * disables the main window around the keyboard part, signals its wait token, and removes the task
 * only at the end, so the queue reports it as started throughout. Macros come from a second queue,
 * one per pass.
 */
#include "app/Worker.h"

#include "app/TaskCodes.h"
#include "app/WorkerHost.h"

namespace corvane {

Worker::Worker(Clock& clock, TaskQueue& tasks, TaskQueue& playback, WorkerHost& host, TaskHandlers handlers)
    : CThreadBasic(clock), m_clock(clock), m_tasks(tasks), m_playback(playback), m_host(host), m_handlers(std::move(handlers))
{
    // An append from any thread wakes the sleeping thread; the destructor clears both callbacks
    // before Stop.
    m_tasks.SetOnAppend([this] { Wake(); });
    m_playback.SetOnAppend([this] { Wake(); });
}

Worker::~Worker()
{
    m_tasks.SetOnAppend({});
    m_playback.SetOnAppend({});
    Stop();
}

bool Worker::HasWork()
{
    return !m_tasks.IsEmpty() || !m_playback.IsEmpty() || m_host.WantsFrames();
}

bool Worker::NeedsKeyboard(int code)
{
    return code != TaskCode::FirstConnection && code != TaskCode::DeviceArrived && code != TaskCode::DeviceRemoved
           && code != TaskCode::ProgramVersion;
}

void Worker::Run()
{
    if (const auto task = m_tasks.StartFront()) {
        if (!DoTask(*task))
            return;
    }
    if (m_tasks.IsEmpty())
        m_host.IdlePass();
    // Removed before it plays, so a macro queued meanwhile waits for the next pass.
    if (const auto macro = m_playback.Front()) {
        m_playback.RemoveFront();
        m_host.PlayMacro(macro->code);
    }
}

bool Worker::DoTask(const Task& task)
{
    const auto handler = m_handlers.find(task.code);
    const bool hasBody = handler != m_handlers.end() && handler->second;
    const bool needsKeyboard = NeedsKeyboard(task.code);
    // A task that needs no keyboard runs before the connection check, so it is done even with the
    // keyboard absent, and is still removed below.
    if (!needsKeyboard && hasBody)
        handler->second();

    if (!m_host.KeyboardPresent() || !m_host.KeyboardConnected()) {
        // Dropped undone, but its wait dialog must still close.
        m_tasks.RemoveFront();
        if (task.token != 0)
            m_host.PostTaskDone(task.token);
        // False ends this pass before the idle frame and any macro.
        return false;
    }

    m_host.EnableMainWindow(false);
    if (needsKeyboard && hasBody)
        handler->second();
    if (task.token != 0) {
        m_host.PostTaskDone(task.token);
        m_clock.Sleep(AfterWaitPause);
    }
    m_host.EnableMainWindow(true);
    m_tasks.RemoveFront();
    return true;
}

} // namespace corvane
