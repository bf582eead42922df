#include "lighting/PulseMusicCapture.h"

#include <cstring>

namespace corvane {

PulseMusicCapture::PulseMusicCapture()
    : monitor_({PulseMonitor::Format::Float32, true, "Corvane music picture", Fragment})
{
}

bool PulseMusicCapture::Restart()
{
    taken_all_ = false;
    monitor_.Close();
    return monitor_.Open();
}

bool PulseMusicCapture::Next(Packet& packet)
{
    if (taken_all_) {
        // The last call took everything waiting, so the analyser's drain ends here without asking
        // the server again; what arrives meanwhile goes into the next frame.
        taken_all_ = false;
        packet.frames = 0;
        return true;
    }
    bytes_.clear();
    if (!monitor_.Read(bytes_))
        return false;
    const size_t frame = static_cast<size_t>(monitor_.BytesPerFrame());
    const size_t frames = frame ? bytes_.size() / frame : 0;
    packet.samples.resize(frames * frame / sizeof(float));
    if (!packet.samples.empty())
        std::memcpy(packet.samples.data(), bytes_.data(), packet.samples.size() * sizeof(float));
    packet.frames = static_cast<int>(frames);
    taken_all_ = frames > 0;
    return true;
}

} // namespace corvane
