#pragma once

#include <cstdint>
#include <vector>

namespace corvane::skin {

// One square picture of an icon file, as PNG bytes.
struct IcoImage {
    int size = 0;
    std::vector<uint8_t> png;
};

// An ICO file holding the pictures in the order given (sizes 1 to 256).
[[nodiscard]] std::vector<uint8_t> EncodeIco(const std::vector<IcoImage>& images);

} // namespace corvane::skin
