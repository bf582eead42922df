#include "lighting/RealFft.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace corvane {

namespace {

constexpr int N = 256; // complex points

// Real and imaginary parts live in separate arrays: pairs packed into one register cost a store
// and a reload per butterfly, which stalls on every one of them.
struct Tables {
    // Stage with half-size h uses e^(-2 pi i j / 2h), j = 0..h-1, stored from index h - 1 on, so
    // each stage reads its twiddles in order.
    std::array<float, N> turn_re{};
    std::array<float, N> turn_im{};
    std::array<float, N> post_re{}; // e^(-2 pi i k / 512)
    std::array<float, N> post_im{};
    std::array<uint8_t, N> reversed{};
    Tables()
    {
        for (int half = 1; half < N; half *= 2) {
            for (int j = 0; j < half; ++j) {
                const double angle = -std::numbers::pi * j / half;
                turn_re[static_cast<size_t>(half - 1 + j)] = static_cast<float>(std::cos(angle));
                turn_im[static_cast<size_t>(half - 1 + j)] = static_cast<float>(std::sin(angle));
            }
        }
        for (int k = 0; k < N; ++k) {
            const double angle = -std::numbers::pi * k / N;
            post_re[static_cast<size_t>(k)] = static_cast<float>(std::cos(angle));
            post_im[static_cast<size_t>(k)] = static_cast<float>(std::sin(angle));
            int r = 0;
            for (int bit = 0; bit < 8; ++bit)
                r |= ((k >> bit) & 1) << (7 - bit);
            reversed[static_cast<size_t>(k)] = static_cast<uint8_t>(r);
        }
    }
};

const Tables& TablesOnce()
{
    static const Tables tables;
    return tables;
}

} // namespace

void RealFft512(std::array<float, 512>& w)
{
    const Tables& t = TablesOnce();
    std::array<float, N> re;
    std::array<float, N> im;
    for (size_t k = 0; k < N; ++k) {
        const size_t from = t.reversed[k];
        re[k] = w[2 * from];
        im[k] = w[2 * from + 1];
    }
    // The first stage's only twiddle is 1.
    for (size_t a = 0; a < N; a += 2) {
        const float br = re[a + 1];
        const float bi = im[a + 1];
        re[a + 1] = re[a] - br;
        im[a + 1] = im[a] - bi;
        re[a] += br;
        im[a] += bi;
    }
    for (size_t half = 2; half < N; half *= 2) {
        const float* turn_re = &t.turn_re[half - 1];
        const float* turn_im = &t.turn_im[half - 1];
        for (size_t start = 0; start < N; start += 2 * half) {
            float* ar = &re[start];
            float* ai = &im[start];
            float* br = &re[start + half];
            float* bi = &im[start + half];
            for (size_t j = 0; j < half; ++j) {
                const float odd_re = br[j] * turn_re[j] - bi[j] * turn_im[j];
                const float odd_im = br[j] * turn_im[j] + bi[j] * turn_re[j];
                br[j] = ar[j] - odd_re;
                bi[j] = ai[j] - odd_im;
                ar[j] += odd_re;
                ai[j] += odd_im;
            }
        }
    }
    // Split the packed complex transform into the real input's frequency bins.
    constexpr float scale = 1.0f / 512.0f;
    w[0] = (re[0] + im[0]) * scale;
    w[1] = (re[0] - im[0]) * scale;
    for (size_t k = 1; k < N; ++k) {
        // a = z[k], b = conj(z[N - k])
        const float a_re = re[k];
        const float a_im = im[k];
        const float b_re = re[N - k];
        const float b_im = -im[N - k];
        const float even_re = (a_re + b_re) * 0.5f;
        const float even_im = (a_im + b_im) * 0.5f;
        // (a - b) × (−i / 2)
        const float odd_re = (a_im - b_im) * 0.5f;
        const float odd_im = -(a_re - b_re) * 0.5f;
        w[2 * k] = (even_re + odd_re * t.post_re[k] - odd_im * t.post_im[k]) * scale;
        w[2 * k + 1] = (even_im + odd_re * t.post_im[k] + odd_im * t.post_re[k]) * scale;
    }
}

} // namespace corvane
