#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace corvane {

// One queued piece of worker work. A non-zero token names the wait dialog shown for it; the id
// names the task itself for as long as the queue lives.
struct Task {
    int code = 0;
    uint64_t token = 0;
    uint64_t id = 0;
    bool started = false;
};

enum class TaskState { Waiting, Started, Finished };

// First in, first out. Any thread appends; only the worker takes the front (marking it started)
// and removes it after its work is done, so the queue can tell a task still waiting from one
// being done and from one finished.
class TaskQueue {
public:
    // Both answer the task's id.
    uint64_t QueueTask(int code);
    // For work the user waits for: `token` gets the token whose completion closes the wait dialog.
    uint64_t QueueTaskWithWait(int code, uint64_t& token);
    // The same, answering the token only.
    uint64_t QueueTaskWithWait(int code);

    std::optional<Task> Front() const;
    // The front task, now marked started; nothing when the queue is empty.
    std::optional<Task> StartFront();
    void RemoveFront();
    bool IsEmpty() const;
    std::size_t Size() const;

    // Called after every append, outside the queue's lock (the worker's wake-up).
    void SetOnAppend(std::function<void()> onAppend);

    // True while a task of `code` is queued and not yet started.
    bool IsWaiting(int code) const;
    TaskState State(uint64_t id) const;

private:
    uint64_t Append(int code, uint64_t token);
    void Appended();

    mutable std::mutex m_mutex;
    std::deque<Task> m_tasks;
    uint64_t m_lastToken = 0;
    uint64_t m_lastId = 0;
    std::mutex m_listenerMutex;
    std::function<void()> m_onAppend;
};

} // namespace corvane
