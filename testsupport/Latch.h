#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace corvane::test {

// Lets a test wait for another thread to reach a point instead of sleeping and polling. Unlike
// std::latch the wait gives up after a time, so a thread that never arrives fails the test rather
// than hanging it.
class Latch {
public:
    explicit Latch(std::ptrdiff_t count = 1) : m_count(count) {}

    void CountDown()
    {
        std::lock_guard lock(m_mutex);
        if (m_count > 0 && --m_count == 0)
            m_reached.notify_all();
    }

    // True once the count has reached zero; false when `timeout` passed first.
    [[nodiscard]] bool Wait(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock lock(m_mutex);
        return m_reached.wait_for(lock, timeout, [this] { return m_count == 0; });
    }

    bool Reached()
    {
        std::lock_guard lock(m_mutex);
        return m_count == 0;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_reached;
    std::ptrdiff_t m_count;
};

} // namespace corvane::test
