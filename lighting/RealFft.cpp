#include "lighting/RealFft.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace corvane {

namespace {

constexpr int N = 256; // complex points

struct Tables {
    std::array<std::complex<float>, N / 2> twiddle{}; // e^(-2 pi i k / 256)
    std::array<std::complex<float>, N> post{};        // e^(-2 pi i k / 512)
    std::array<int, N> reversed{};
    Tables()
    {
        for (int k = 0; k < N / 2; ++k)
            twiddle[static_cast<size_t>(k)] = std::polar(1.0f, static_cast<float>(-2.0 * std::numbers::pi * k / N));
        for (int k = 0; k < N; ++k)
            post[static_cast<size_t>(k)] = std::polar(1.0f, static_cast<float>(-std::numbers::pi * k / N));
        for (int k = 0; k < N; ++k) {
            int r = 0;
            for (int bit = 0; bit < 8; ++bit)
                r |= ((k >> bit) & 1) << (7 - bit);
            reversed[static_cast<size_t>(k)] = r;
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
    std::array<std::complex<float>, N> z;
    for (int k = 0; k < N; ++k) {
        const size_t from = static_cast<size_t>(t.reversed[static_cast<size_t>(k)]);
        z[static_cast<size_t>(k)] = {w[2 * from], w[2 * from + 1]};
    }
    for (int half = 1; half < N; half *= 2) {
        const int stride = N / (2 * half);
        for (int start = 0; start < N; start += 2 * half) {
            for (int j = 0; j < half; ++j) {
                const size_t a = static_cast<size_t>(start + j);
                const size_t b = a + static_cast<size_t>(half);
                // Written out: the library's complex product guards against infinities we never have.
                const std::complex<float> turn = t.twiddle[static_cast<size_t>(j * stride)];
                const std::complex<float> odd(z[b].real() * turn.real() - z[b].imag() * turn.imag(),
                                              z[b].real() * turn.imag() + z[b].imag() * turn.real());
                z[b] = z[a] - odd;
                z[a] += odd;
            }
        }
    }
    // Split the packed complex transform into the real input's frequency bins.
    constexpr float scale = 1.0f / 512.0f;
    w[0] = (z[0].real() + z[0].imag()) * scale;
    w[1] = (z[0].real() - z[0].imag()) * scale;
    // Complex products written out here too: std::complex's operator* calls a library routine per product.
    for (int k = 1; k < N; ++k) {
        const std::complex<float> a = z[static_cast<size_t>(k)];
        const std::complex<float> b = std::conj(z[static_cast<size_t>(N - k)]);
        const float even_re = (a.real() + b.real()) * 0.5f;
        const float even_im = (a.imag() + b.imag()) * 0.5f;
        // (a - b) × (−i / 2)
        const float odd_re = (a.imag() - b.imag()) * 0.5f;
        const float odd_im = -(a.real() - b.real()) * 0.5f;
        const std::complex<float> turn = t.post[static_cast<size_t>(k)];
        w[static_cast<size_t>(2 * k)] = (even_re + odd_re * turn.real() - odd_im * turn.imag()) * scale;
        w[static_cast<size_t>(2 * k + 1)] = (even_im + odd_re * turn.imag() + odd_im * turn.real()) * scale;
    }
}

} // namespace corvane
