#pragma once

#include <cstdint>
#include <vector>

namespace corvane::skin {

// One full-size frame of palette indices, row by row, shown for delay hundredths of a second.
struct GifFrame {
    std::vector<uint8_t> indices;
    int delay = 0;
};

// An animated GIF89a that loops forever, with one global palette of at most 256 0xRRGGBB
// colours and no transparency. Nothing in it depends on when or where it was written.
[[nodiscard]] std::vector<uint8_t> EncodeGif(int width, int height, const std::vector<uint32_t>& palette,
                                             const std::vector<GifFrame>& frames);

// The LZW code stream of one image, packed into bytes least significant bit first.
[[nodiscard]] std::vector<uint8_t> GifLzw(const std::vector<uint8_t>& indices, int minimumCodeSize);

} // namespace corvane::skin
