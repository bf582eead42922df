/*
 * Writes an animated GIF with LZW-compressed frames. EncodeGif emits the header, the screen size,
 * a global palette padded to a power of two and a looping extension. For each frame it then writes
 * a control block, an image descriptor covering the whole canvas, and GifLzw's code stream cut
 * into length-prefixed sub-blocks. GifLzw packs its variable-width codes through BitWriter, and no
 * state is kept between calls.
 */
#include "tools/skin/GifWriter.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <unordered_map>

namespace corvane::skin {

namespace {

// GIF codes are at most 12 bits wide, so 4096 codes fill the table.
constexpr int kMaxCodes = 4096;

// Bits queue in m_bits lowest first. After each Put fewer than 8 remain, so a 12-bit code adds at
// most 19 pending bits, which fits in 32.
class BitWriter {
public:
    void Put(int code, int width)
    {
        m_bits |= static_cast<uint32_t>(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_out.push_back(static_cast<uint8_t>(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // The last partial byte is written with its unused high bits zero, and the writer is left
    // empty for reuse.
    std::vector<uint8_t> Finish()
    {
        if (m_count > 0)
            m_out.push_back(static_cast<uint8_t>(m_bits & 0xFF));
        m_bits = 0;
        m_count = 0;
        return std::move(m_out);
    }

private:
    std::vector<uint8_t> m_out;
    uint32_t m_bits = 0;
    int m_count = 0;
};

// Appends value as a 16-bit little-endian word, the byte order GIF uses.
void Word(std::vector<uint8_t>& out, int value)
{
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

} // namespace

// table maps a prefix code followed by one byte to its code, and prefix is the code of the longest
// string matched so far. With minimumCodeSize 2, clear is 4, end is 5, the first new code is 6 and
// codes start 3 bits wide.
std::vector<uint8_t> GifLzw(const std::vector<uint8_t>& indices, int minimumCodeSize)
{
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    BitWriter bits;
    std::unordered_map<uint32_t, int> table;
    int next = end + 1;
    int width = minimumCodeSize + 1;
    bits.Put(clear, width);
    // Empty input still yields a valid stream: just a clear code and an end code.
    if (indices.empty()) {
        bits.Put(end, width);
        return bits.Finish();
    }
    int prefix = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const uint8_t symbol = indices[i];
        // Prefixes stay below 4096 and symbols below 256, so shifting the prefix by 8 gives each
        // pair a distinct key.
        const uint32_t key = static_cast<uint32_t>(prefix) << 8 | symbol;
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        bits.Put(prefix, width);
        // Once code 4095 has been handed out, the unmatched pair is not stored. A clear code goes
        // out at the current 12-bit width and coding restarts at the starting width.
        if (next < kMaxCodes) {
            table.emplace(key, next++);
            // The decoder learns each code one step later, so it widens when this code no
            // longer fits the current width.
            if (next > (1 << width) && width < 12)
                ++width;
        } else {
            bits.Put(clear, width);
            table.clear();
            next = end + 1;
            width = minimumCodeSize + 1;
        }
        prefix = symbol;
    }
    // Flushes the last pending match, then the end code at the same width.
    bits.Put(prefix, width);
    bits.Put(end, width);
    return bits.Finish();
}

std::vector<uint8_t> EncodeGif(int width, int height, const std::vector<uint32_t>& palette,
                               const std::vector<GifFrame>& frames)
{
    // tableBits is the smallest value from 1 to 8 with 2^tableBits at least the palette size. Five
    // colours give 3 bits and an 8-entry table, and colours past 256 are never written.
    int tableBits = 1;
    while ((1u << tableBits) < palette.size() && tableBits < 8)
        ++tableBits;
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    Word(out, width);
    Word(out, height);
    // The packed byte sets the global-table flag (0x80) and a colour resolution of 8 bits (0x70),
    // and stores the table size as tableBits - 1.
    out.push_back(static_cast<uint8_t>(0x80 | 0x70 | (tableBits - 1)));
    out.push_back(0); // background colour index
    out.push_back(0); // no aspect ratio
    for (size_t i = 0; i < (1u << tableBits); ++i) {
        // Slots past the palette are padded with black so the table has exactly 2^tableBits
        // entries.
        const uint32_t rgb = i < palette.size() ? palette[i] : 0;
        out.push_back(static_cast<uint8_t>(rgb >> 16));
        out.push_back(static_cast<uint8_t>(rgb >> 8));
        out.push_back(static_cast<uint8_t>(rgb));
    }
    // Loop forever.
    const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01, 0x00, 0x00, 0x00};
    // The application extension's last two data bytes hold a loop count of 0, which viewers read
    // as repeat forever.
    out.insert(out.end(), std::begin(loop), std::end(loop));

    // GIF needs a minimum code size of at least 2, so a one-bit palette still codes with 2.
    const int minimumCodeSize = tableBits < 2 ? 2 : tableBits;
    for (const GifFrame& frame : frames) {
        // Graphic control: each frame replaces the last whole, no transparency.
        out.insert(out.end(), {0x21, 0xF9, 0x04, 0x04});
        // The delay is written in hundredths of a second. The bytes after it are an unused
        // transparent index and the block terminator.
        Word(out, frame.delay);
        out.insert(out.end(), {0x00, 0x00});
        // The image descriptor places the frame at (0, 0) at full size, and its zero flags byte
        // means no local palette and no interlace.
        out.push_back(0x2C);
        Word(out, 0);
        Word(out, 0);
        Word(out, width);
        Word(out, height);
        out.push_back(0x00);
        out.push_back(static_cast<uint8_t>(minimumCodeSize));
        const std::vector<uint8_t> data = GifLzw(frame.indices, minimumCodeSize);
        // Sub-blocks hold at most 255 bytes, each preceded by its length. The zero byte after the
        // loop ends the frame's data and 0x3B ends the file.
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            out.push_back(static_cast<uint8_t>(n));
            out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
        out.push_back(0x00);
    }
    out.push_back(0x3B);
    return out;
}

} // namespace corvane::skin
