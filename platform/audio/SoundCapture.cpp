#include "platform/audio/SoundCapture.h"

#include "platform/audio/PulseMonitor.h"

#include <cstring>
#include <vector>

namespace corvane {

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

void SoundCapture::Loop()
{
    PulseMonitor monitor({PulseMonitor::Format::Int16, false, "Corvane level"});
    if (!monitor.Open())
        return;
    capturing_ = true;
    std::vector<uint8_t> bytes;
    std::vector<int16_t> samples;
    auto deadline = std::chrono::steady_clock::now();
    for (;;) {
        bytes.clear();
        if (monitor.IsOpen() && monitor.Read(bytes) && !bytes.empty()) {
            samples.resize(bytes.size() / sizeof(int16_t));
            std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
            handler_(samples.data(), samples.size());
        } else {
            handler_(nullptr, 0);
        }
        deadline += std::chrono::milliseconds(period_ms_.load());
        const auto now = std::chrono::steady_clock::now();
        if (deadline < now)
            deadline = now; // a late poll does not make the next ones come in a burst
        std::unique_lock wait(lock_);
        if (wake_.wait_until(wait, deadline, [this] { return stop_; }))
            break;
    }
    capturing_ = false;
}

} // namespace corvane
