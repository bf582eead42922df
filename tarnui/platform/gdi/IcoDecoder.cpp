/*
 * Reads Windows icon and cursor containers and decodes one image from them into a DecodedImage.
 * ReadIcoDirectory checks the header and every 16-byte directory entry against the buffer.
 * DecodeIco picks an entry (the largest and deepest when index is negative) and hands its bytes to
 * DecodeIcoImage. That sends PNG payloads to the PNG decoder after a size check, and all others to
 * DecodeDib. ClosestIcoEntry chooses an entry for a requested size.
 */
#include "tarnui/platform/gdi/IcoDecoder.h"

#include "tarnui/platform/gdi/PngDecoder.h"

#include <array>
#include <cstdlib>

namespace tarn {

namespace {

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

int Le16(const uint8_t* p)
{
    return p[0] | p[1] << 8;
}

// Icons are small: a directory entry says 256 at most. Pictures inside get some room beyond
// that, but never what a hostile header asks for.
constexpr int kMaxIconSide = 1024;

// Big-endian, the byte order PNG uses for its header fields.
uint32_t Be32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The size a PNG's header declares, checked before the PNG reader allocates for it.
bool PngWithinIconBounds(const uint8_t* data, size_t size)
{
    // Width and height sit at offsets 16 and 20, after the 8-byte signature and the first chunk's
    // length and type.
    if (size < 24)
        return false;
    const uint32_t width = Be32(data + 16);
    const uint32_t height = Be32(data + 20);
    return width > 0 && height > 0 && width <= kMaxIconSide && height <= kMaxIconSide;
}

// A DIB as icons store it: a BITMAPINFOHEADER whose height counts the colour rows and the
// mask rows, a palette for up to 8 bits, the colour rows bottom-up, then the 1-bit AND mask.
bool DecodeDib(const uint8_t* data, size_t size, DecodedImage* out)
{
    // BITMAPINFOHEADER fields: header size at 0, width at 4, height at 8, bit count at 14,
    // compression at 16, colours used at 32.
    if (size < 40)
        return false;
    const uint32_t header = Le32(data);
    const auto width = static_cast<int32_t>(Le32(data + 4));
    const auto fullHeight = static_cast<int32_t>(Le32(data + 8));
    const int bits = Le16(data + 14);
    const uint32_t compression = Le32(data + 16);
    uint32_t used = Le32(data + 32);
    // header must not exceed size, so pos stays inside the buffer. Only uncompressed data is read.
    if (header < 40 || header > size || width <= 0 || width > kMaxIconSide || fullHeight <= 0 || fullHeight > 2 * kMaxIconSide ||
        compression != 0)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return false;
    // The stored height covers colour and mask rows, for example 64 for a 32 by 32 icon. A
    // fullHeight of 1 halves to 0 and is rejected.
    const int height = fullHeight / 2;
    if (height <= 0)
        return false;
    size_t pos = header;
    std::array<uint32_t, 256> palette{};
    // A colours-used count of 0, or one above 1 << bits, means the full table. The palette size is
    // at most 256 * 4 bytes.
    if (bits <= 8) {
        const uint32_t max = 1u << bits;
        if (used == 0 || used > max)
            used = max;
        if (size - pos < used * 4)
            return false;
        for (uint32_t i = 0; i < used; ++i)
            palette[i] = Le32(data + pos + i * 4) & 0xFFFFFF;
        pos += used * 4;
    }
    // Rows are padded to 32-bit words. For example, width 10 at 4 bits is 40 bits, so (40 + 31) /
    // 32 * 4 = 8 bytes.
    const size_t stride = (static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32 * 4;
    const size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    const size_t colourBytes = stride * static_cast<size_t>(height);
    if (size - pos < colourBytes)
        return false;
    const uint8_t* colour = data + pos;
    // Some writers leave the mask out; the picture is then opaque.
    const uint8_t* mask = size - pos - colourBytes >= maskStride * static_cast<size_t>(height) ? colour + colourBytes : nullptr;

    std::vector<uint32_t> argb(static_cast<size_t>(width) * static_cast<size_t>(height));
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row y reads stored row height - 1 - y.
        const uint8_t* row = colour + static_cast<size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            uint32_t px = 0;
            const auto ux = static_cast<size_t>(x);
            switch (bits) {
            // Sub-byte pixels run from the most significant bits; at 4 bits the high nibble is the
            // left pixel.
            case 1: px = palette[(row[ux / 8] >> (7 - ux % 8)) & 1]; break;
            case 4: px = palette[(row[ux / 2] >> (ux % 2 ? 0 : 4)) & 15]; break;
            case 8: px = palette[row[ux]]; break;
            case 24: px = static_cast<uint32_t>(row[ux * 3]) | row[ux * 3 + 1] << 8 | row[ux * 3 + 2] << 16; break;
            default: px = Le32(row + ux * 4); break;
            }
            // A 32-bit image whose alpha bytes are all zero is taken as carrying no alpha, and the
            // AND mask decides instead.
            if (bits == 32 && (px >> 24) != 0)
                anyAlpha = true;
            argb[static_cast<size_t>(y) * static_cast<size_t>(width) + ux] = px;
        }
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* maskRow = mask ? mask + static_cast<size_t>(height - 1 - y) * maskStride : nullptr;
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<size_t>(x);
            uint32_t& px = argb[static_cast<size_t>(y) * static_cast<size_t>(width) + ux];
            uint32_t a = 255;
            // A 32-bit picture carries its own alpha; the AND mask serves the others.
            if (bits == 32 && anyAlpha)
                a = px >> 24;
            else if (maskRow && ((maskRow[ux / 8] >> (7 - ux % 8)) & 1))
                a = 0;
            // Each pixel goes through Premultiply with its chosen alpha: 255 by default, 0 where
            // the mask bit is set.
            px = Premultiply(a, (px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
        }
    }
    out->width = width;
    out->height = height;
    out->frames.push_back(std::move(argb));
    // An icon image is a single frame with no delay.
    out->delays.push_back(0);
    return true;
}

} // namespace

bool ReadIcoDirectory(const uint8_t* data, size_t size, std::vector<IcoEntry>* entries)
{
    entries->clear();
    // The reserved word must be 0 and the type 1 or 2.
    if (!data || size < 6 || Le16(data) != 0 || (Le16(data + 2) != 1 && Le16(data + 2) != 2))
        return false;
    const int count = Le16(data + 4);
    if (count == 0 || size - 6 < static_cast<size_t>(count) * 16)
        return false;
    for (int i = 0; i < count; ++i) {
        const uint8_t* e = data + 6 + static_cast<size_t>(i) * 16;
        IcoEntry entry;
        // A size byte of 0 stands for 256.
        entry.width = e[0] ? e[0] : 256;
        entry.height = e[1] ? e[1] : 256;
        entry.bitCount = Le16(e + 6);
        entry.size = Le32(e + 8);
        entry.offset = Le32(e + 12);
        // offset is checked against size first, so size - offset cannot wrap. One bad entry fails
        // the whole directory.
        if (entry.offset > size || entry.size > size - entry.offset || entry.size == 0)
            return false;
        entries->push_back(entry);
    }
    return true;
}

bool DecodeIco(const uint8_t* data, size_t size, int index, DecodedImage* out)
{
    *out = DecodedImage();
    std::vector<IcoEntry> entries;
    if (!ReadIcoDirectory(data, size, &entries) || index >= static_cast<int>(entries.size()))
        return false;
    if (index < 0) {
        index = 0;
        // The largest area wins; on equal area the higher bit count wins. On a full tie the
        // earlier entry stays.
        for (size_t i = 1; i < entries.size(); ++i) {
            const auto& a = entries[i];
            const auto& b = entries[static_cast<size_t>(index)];
            if (a.width * a.height > b.width * b.height || (a.width * a.height == b.width * b.height && a.bitCount > b.bitCount))
                index = static_cast<int>(i);
        }
    }
    const IcoEntry& entry = entries[static_cast<size_t>(index)];
    // The directory check guarantees that offset + size lies inside the buffer.
    return DecodeIcoImage(data + entry.offset, entry.size, out);
}

bool DecodeIcoImage(const uint8_t* data, size_t size, DecodedImage* out)
{
    *out = DecodedImage();
    if (!data)
        return false;
    if (IsPng(data, size))
        return PngWithinIconBounds(data, size) && DecodePng(data, size, out);
    return DecodeDib(data, size, out);
}

// Distance is the sum of the width and height differences. Ties go to the larger area, then the
// higher bit count. For example, a request of 24x24 finds 16x16 and 32x32 both at 16, and 32x32
// wins. An empty list gives -1.
int ClosestIcoEntry(const std::vector<IcoEntry>& entries, int width, int height)
{
    int best = -1;
    int bestDistance = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const IcoEntry& e = entries[i];
        const int distance = std::abs(e.width - width) + std::abs(e.height - height);
        bool better = best < 0 || distance < bestDistance;
        if (!better && distance == bestDistance) {
            const IcoEntry& b = entries[static_cast<size_t>(best)];
            const int area = e.width * e.height;
            const int bestArea = b.width * b.height;
            better = area > bestArea || (area == bestArea && e.bitCount > b.bitCount);
        }
        if (better) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace tarn
