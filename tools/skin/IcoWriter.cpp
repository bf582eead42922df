/*
 * Builds an ICO file whose pictures are stored as PNG data. A 6-byte header with the image count
 * is followed by one 16-byte directory entry per image, then every PNG's bytes in the same order.
 * Each entry records its image's length and where its data starts.
 */
#include "tools/skin/IcoWriter.h"

namespace corvane::skin {

namespace {

void Word(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Dword(std::vector<uint8_t>& out, uint32_t value)
{
    Word(out, value & 0xFFFF);
    Word(out, value >> 16);
}

} // namespace

std::vector<uint8_t> EncodeIco(const std::vector<IcoImage>& images)
{
    constexpr uint32_t header = 6, entry = 16;
    std::vector<uint8_t> out;
    Word(out, 0); // reserved
    Word(out, 1); // icon
    Word(out, static_cast<uint32_t>(images.size()));
    // Image data begins right after the directory: with two images the first starts at 6 + 16 × 2
    // = 38, and each later one starts where the previous one ended.
    uint32_t offset = header + entry * static_cast<uint32_t>(images.size());
    for (const IcoImage& image : images) {
        // 256 is written as 0.
        out.push_back(static_cast<uint8_t>(image.size & 0xFF));
        // The height byte repeats the width because every picture is square.
        out.push_back(static_cast<uint8_t>(image.size & 0xFF));
        out.push_back(0); // no palette
        out.push_back(0);
        Word(out, 1);  // planes
        // Colour count and reserved bytes are zero, and each entry declares one plane at 32 bits
        // per pixel.
        Word(out, 32); // bits per pixel
        Dword(out, static_cast<uint32_t>(image.png.size()));
        Dword(out, offset);
        offset += static_cast<uint32_t>(image.png.size());
    }
    for (const IcoImage& image : images)
        out.insert(out.end(), image.png.begin(), image.png.end());
    return out;
}

} // namespace corvane::skin
