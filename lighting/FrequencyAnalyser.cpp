/*
 * Turns captured audio into 256 band levels once per frame. Analyse decays the held levels, drains
 * the capture into a 256-slot ring of averaged samples through Push, then Transform unrolls the
 * ring, weights it with a window table, runs a 512-point real transform, spreads 64 magnitudes
 * over 256 bands, smooths them and eases the output levels toward them.
 */
#include "lighting/FrequencyAnalyser.h"

#include "lighting/RealFft.h"

#include <cmath>
#include <numbers>

namespace corvane {

FrequencyAnalyser::FrequencyAnalyser()
{
    for (int k = 0; k < Bands; ++k) {
        const double x = k * 2.0 * std::numbers::pi / Bands;
        windows_[0][static_cast<size_t>(k)] = static_cast<float>((1.0 - std::cos(x)) / 2.0);
        windows_[1][static_cast<size_t>(k)] = static_cast<float>(0.54 - 0.46 * std::cos(x));
        windows_[2][static_cast<size_t>(k)] = static_cast<float>(0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x));
        // The weight rises linearly from 0.04 at k 0 to about 0.54 at k 255.
        tilt_[static_cast<size_t>(k)] = 0.04f + 0.5f * static_cast<float>(k) / 256.0f;
    }
}

bool FrequencyAnalyser::Analyse(const Settings& settings, MusicCapture* capture)
{
    for (float& s : bandLevels_)
        s = s * static_cast<float>(settings.decay) / 100.0f;
    bool healthy = true;
    if (capture) {
        do {
            // Packets are pulled until one has no frames or Next fails; a failure stops the drain,
            // but the frame is still transformed from the history held.
            if (!capture->Next(packet_)) {
                healthy = false;
                break;
            }
            Push(packet_, settings.gain);
        } while (packet_.frames > 0);
    }
    Transform(settings);
    return healthy;
}

void FrequencyAnalyser::Push(const MusicCapture::Packet& packet, float gain)
{
    if (packet.frames <= 0)
        return;
    // Frames round up to groups of four, so 10 frames give 3 steps, yet the size check lets only
    // complete groups of four samples through.
    const size_t steps = static_cast<size_t>((packet.frames - 1) / 4 + 1);
    const float* x = packet.samples.data();
    for (size_t q = 0; q < steps && 4 * q + 4 <= packet.samples.size(); ++q, x += 4) {
        history_[static_cast<size_t>(oldest_)] = (x[0] + x[1] + x[2] + x[3]) / 4.0f * 2.0f * gain;
        oldest_ = (oldest_ + 1) % Bands;
    }
}

void FrequencyAnalyser::Transform(const Settings& settings)
{
    std::array<float, 512> w;
    for (int slot = 0; slot < Bands; ++slot) {
        const float v = history_[static_cast<size_t>((oldest_ + slot) % Bands)];
        w[static_cast<size_t>(2 * slot)] = v;
        w[static_cast<size_t>(2 * slot + 1)] = v;
    }
    if (settings.window >= 1 && settings.window <= 3) {
        const auto& window = windows_[static_cast<size_t>(settings.window - 1)];
        for (size_t k = 0; k < Bands; ++k)
            w[k] *= window[k];
    }
    RealFft512(w);
    w[0] = w[2];
    for (size_t k = 0; k < Bands; ++k)
        w[k] *= tilt_[k];
    for (size_t b = 0; b < 64; ++b) {
        const float m = std::sqrt(w[2 * b] * w[2 * b] + w[2 * b + 1] * w[2 * b + 1]);
        // With m of 1 the level is 0.5*log10(1.1)+0.9, about 0.92; with m of 0 it is minus
        // infinity, which never raises s, and the clamp keeps s at 0 or above.
        const float x = std::min(0.5f * std::log10(1.1f * m) + 0.9f * m, 1.0f);
        float& s = bandLevels_[4 * b];
        if (x > s)
            s = x;
        if (s < 0.0f)
            s = 0.0f;
        bandLevels_[4 * b + 1] = bandLevels_[4 * b + 2] = bandLevels_[4 * b + 3] = s;
    }
    Smooth(settings.smoothing, settings.width);
    for (size_t k = 0; k < Bands; ++k)
        levels_[k] += (bandLevels_[k] - levels_[k]) * settings.temporal;
}

void FrequencyAnalyser::Smooth(int mode, int width)
{
    auto& s = bandLevels_;
    const int n = width;
    // A width of 0 or less, or above 127 where the 2n+1 window no longer fits in 256, leaves the
    // bands unsmoothed.
    if (n <= 0 || 2 * n + 1 > Bands)
        return;
    const auto mean = [&](int from, int to) {
        float sum = 0.0f;
        for (int k = from; k <= to; ++k)
            sum += s[static_cast<size_t>(k)];
        return sum / static_cast<float>(to - from + 1);
    };
    if (mode == 0) {
        const float first = mean(0, n - 1);
        const float last = mean(Bands - n, Bands - 1);
        for (int k = 0; k < n; ++k) {
            s[static_cast<size_t>(k)] = first;
            s[static_cast<size_t>(Bands - n + k)] = last;
        }
        // Each run of n takes its mean: for n of 8 the blocks start at 0 through 240, and slots
        // 248 to 255 keep the mean of the last eight.
        for (int start = 0; start < Bands - n; start += n) {
            const float block = mean(start, start + n - 1);
            for (int k = start; k < start + n; ++k)
                s[static_cast<size_t>(k)] = block;
        }
    } else if (mode == 1) {
        for (int i = 0; i < n; ++i) {
            s[static_cast<size_t>(i)] = mean(0, n + i);
            s[static_cast<size_t>(Bands - 1 - i)] = mean(Bands - 1 - n - i, Bands - 1);
        }
        // A running sum over the window, which already holds the smoothed columns on its left.
        float sum = 0.0f;
        for (int k = 0; k <= 2 * n; ++k)
            sum += s[static_cast<size_t>(k)];
        for (int i = n; i < Bands - 1 - n; ++i) {
            const float smoothed = sum / static_cast<float>(2 * n + 1);
            // Moving from i to i+1, the smoothed value replaces the raw s[i] in the sum, s[i-n]
            // leaves and s[i+n+1] enters.
            sum += smoothed - s[static_cast<size_t>(i)] - s[static_cast<size_t>(i - n)] + s[static_cast<size_t>(i + n + 1)];
            s[static_cast<size_t>(i)] = smoothed;
        }
    }
}

} // namespace corvane
