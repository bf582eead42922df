#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace corvane {

// The level path's capture thread: every capture period it hands the 16-bit samples the default
// playback device played since the last poll to its handler (none when nothing was played or the
// stream is gone). The thread keeps the device it started with.
class SoundCapture {
public:
    using Handler = std::function<void(const int16_t* samples, size_t count)>;
    static constexpr std::chrono::milliseconds DefaultPeriod{33};

    // The handler is fixed before the thread starts and stays for its whole run.
    explicit SoundCapture(Handler handler);
    ~SoundCapture();
    SoundCapture(const SoundCapture&) = delete;
    SoundCapture& operator=(const SoundCapture&) = delete;

    // Starts the thread unless it runs. Without a sound server or a default sink the thread ends
    // at once and no packet is ever handed over.
    void Start();
    // Stops and joins the thread.
    void Stop();
    void SetPeriod(std::chrono::milliseconds period);
    // While inactive the thread sleeps without polling and hands nothing over; the stream stays
    // open on its device. Active unless told otherwise.
    void SetActive(bool active);
    // Whether the thread opened the stream and still polls it.
    bool Capturing() const { return capturing_; }

private:
    void Loop();

    const Handler handler_;
    std::atomic<int64_t> period_ms_{DefaultPeriod.count()};
    std::atomic<bool> capturing_{false};
    std::mutex lock_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool active_ = true;
    std::thread thread_;
};

} // namespace corvane
