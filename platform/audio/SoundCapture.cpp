#include "platform/audio/SoundCapture.h"

#include "platform/audio/PulseMonitor.h"

#include <algorithm>
#include <cstring>
#include <pthread.h>
#include <vector>

namespace corvane {

namespace {

// Half a period: every poll finds sound waiting, even one that comes a little late, while the
// server and this thread wake a few times per poll at most. Never below 10 ms, the shortest piece
// a playback device's engine hands over.
std::chrono::milliseconds FragmentFor(int64_t period_ms)
{
    return std::chrono::milliseconds(std::max<int64_t>(period_ms / 2, 10));
}

} // namespace

SoundCapture::SoundCapture(Handler handler) : handler_(std::move(handler)) {}

SoundCapture::~SoundCapture()
{
    Stop();
}

void SoundCapture::Start()
{
    std::lock_guard guard(lock_);
    if (thread_.joinable())
        return;
    stop_ = false;
    thread_ = std::thread([this] { Loop(); });
}

void SoundCapture::Stop()
{
    {
        std::lock_guard guard(lock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void SoundCapture::SetPeriod(std::chrono::milliseconds period)
{
    period_ms_ = period.count() > 0 ? period.count() : DefaultPeriod.count();
}

void SoundCapture::SetActive(bool active)
{
    {
        std::lock_guard guard(lock_);
        active_ = active;
    }
    wake_.notify_all();
}

void SoundCapture::Loop()
{
    pthread_setname_np(pthread_self(), "level capture"); // named for top -H and the load figures
    int64_t period = period_ms_.load();
    PulseMonitor monitor({PulseMonitor::Format::Int16, false, "Corvane level", FragmentFor(period)});
    if (!monitor.Open())
        return;
    capturing_ = true;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> samples;
    auto deadline = std::chrono::steady_clock::now();
    for (;;) {
        {
            std::unique_lock wait(lock_);
            if (!active_) {
                wake_.wait(wait, [this] { return stop_ || active_; });
                deadline = std::chrono::steady_clock::now();
            }
            if (stop_)
                break;
        }
        bytes.clear();
        if (monitor.IsOpen() && monitor.Read(bytes) && !bytes.empty()) {
            samples.resize(bytes.size() / sizeof(int16_t));
            std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
            handler_(samples.data(), samples.size());
        } else {
            handler_(nullptr, 0);
        }
        if (period_ms_.load() != period) {
            period = period_ms_.load();
            monitor.SetFragment(FragmentFor(period));
        }
        deadline += std::chrono::milliseconds(period);
        const auto now = std::chrono::steady_clock::now();
        if (deadline < now)
            deadline = now; // a late poll does not make the next ones come in a burst
        std::unique_lock wait(lock_);
        if (wake_.wait_until(wait, deadline, [this] { return stop_ || !active_; }) && stop_)
            break;
    }
    capturing_ = false;
}

} // namespace corvane
