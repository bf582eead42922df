#pragma once

#include <array>

namespace corvane {

// The 512-point real Fourier transform of the music analyser, in place and in packed form:
// w[0] = X(0), w[1] = X(256), w[2k], w[2k + 1] = real and imaginary part of X(k) for k = 1..255,
// every value divided by 512. Works through a 256-point complex transform with tables built once.
void RealFft512(std::array<float, 512>& w);

} // namespace corvane
