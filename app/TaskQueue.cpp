/*
 * Keeps the worker's tasks in order under m_mutex, each with an id from 1 upward and, for tasks
 * that are waited on, a token from 1 upward (0 for the rest). Callers use StartFront to mark the
 * head as running and RemoveFront once it is done, and State reports any id no longer in the queue
 * as Finished. After every append the listener runs outside m_mutex.
 */
#include "app/TaskQueue.h"

#include <algorithm>

namespace corvane {

// Callers must hold m_mutex; the id is never 0.
uint64_t TaskQueue::Append(int code, uint64_t token)
{
    const uint64_t id = ++m_lastId;
    m_tasks.push_back({code, token, id, false});
    return id;
}

void TaskQueue::Appended()
{
    // Runs under its own mutex, not m_mutex, so the listener may call the queue's other methods,
    // but not SetOnAppend.
    std::lock_guard lock(m_listenerMutex);
    if (m_onAppend)
        m_onAppend();
}

void TaskQueue::SetOnAppend(std::function<void()> onAppend)
{
    std::lock_guard lock(m_listenerMutex);
    m_onAppend = std::move(onAppend);
}

uint64_t TaskQueue::QueueTask(int code)
{
    uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        id = Append(code, 0);
    }
    Appended();
    return id;
}

uint64_t TaskQueue::QueueTaskWithWait(int code, uint64_t& token)
{
    uint64_t id = 0;
    {
        std::lock_guard lock(m_mutex);
        token = ++m_lastToken;
        id = Append(code, token);
    }
    Appended();
    return id;
}

// Returns the token, not the task id.
uint64_t TaskQueue::QueueTaskWithWait(int code)
{
    uint64_t token = 0;
    QueueTaskWithWait(code, token);
    return token;
}

std::optional<Task> TaskQueue::Front() const
{
    std::lock_guard lock(m_mutex);
    if (m_tasks.empty())
        return std::nullopt;
    return m_tasks.front();
}

std::optional<Task> TaskQueue::StartFront()
{
    std::lock_guard lock(m_mutex);
    if (m_tasks.empty())
        return std::nullopt;
    // Once started, the task no longer counts for IsWaiting, and State reports it as Started.
    m_tasks.front().started = true;
    return m_tasks.front();
}

void TaskQueue::RemoveFront()
{
    std::lock_guard lock(m_mutex);
    if (!m_tasks.empty())
        m_tasks.pop_front();
}

bool TaskQueue::IsEmpty() const
{
    std::lock_guard lock(m_mutex);
    return m_tasks.empty();
}

std::size_t TaskQueue::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

bool TaskQueue::IsWaiting(int code) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_tasks.begin(), m_tasks.end(), [code](const Task& t) { return t.code == code && !t.started; });
}

TaskState TaskQueue::State(uint64_t id) const
{
    std::lock_guard lock(m_mutex);
    const auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [id](const Task& t) { return t.id == id; });
    // An id removed by RemoveFront, or never issued, is not found and reads as Finished.
    if (it == m_tasks.end())
        return TaskState::Finished;
    return it->started ? TaskState::Started : TaskState::Waiting;
}

} // namespace corvane
