/*
 * Decodes a GIF87a or GIF89a file into whole-screen ARGB frames, one per image descriptor, each
 * with a delay in milliseconds. DecodeGif walks the block stream with a bounds-checked Reader. A
 * graphic control extension fills a Control that applies to the next image only. Each image's
 * sub-blocks are joined and fed to Lzw, whose sink maps every index position through RowOf onto a
 * shared canvas, clipped to the logical screen. IndicesNeeded stops decoding after the last
 * visible index. Each stored frame is a copy of the canvas taken before that image's disposal
 * runs.
 */
#include "tarnui/platform/gdi/GifDecoder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tarn {

namespace {

// Cursor that never reads past the end. Byte yields 0 once data runs out, so callers that must
// detect truncation check Has first.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    // Written as a subtraction so a large n cannot overflow. m_pos never passes m_size, because
    // Skip checks first and SubBlocks clamps, so the difference never wraps.
    bool Has(size_t n) const { return m_size - m_pos >= n; }
    uint8_t Byte() { return Has(1) ? m_data[m_pos++] : 0; }
    int Word()
    {
        const int lo = Byte();
        // Little-endian, for example bytes 0x40 0x01 give 320. The low byte is read in its own
        // statement so the two reads happen in a fixed order.
        return lo | Byte() << 8;
    }
    bool Skip(size_t n)
    {
        if (!Has(n))
            return false;
        m_pos += n;
        return true;
    }
    const uint8_t* Here() const { return m_data + m_pos; }
    // Concatenates sub-blocks up to the terminator; false when the stream ends first.
    bool SubBlocks(std::vector<uint8_t>* out)
    {
        for (;;) {
            if (!Has(1))
                return false;
            const uint8_t n = Byte();
            if (n == 0)
                return true;
            // A short final sub-block is copied as far as the data goes and then reported as
            // incomplete, so callers still get the partial payload. A null out just skips the
            // bytes.
            const size_t take = std::min<size_t>(n, m_size - m_pos);
            if (out)
                out->insert(out->end(), m_data + m_pos, m_data + m_pos + take);
            m_pos += take;
            if (take < n)
                return false;
        }
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

using Palette = std::array<uint32_t, 256>;

// Reads entries RGB triples as opaque ARGB. Slots past entries stay opaque black, so an
// out-of-range index still reads a defined colour. Returns 0 without reading when the bytes are
// not all there; callers take that as failure. entries is 2 to 256 here, within the 256-slot
// palette.
int ReadPalette(Reader& r, int entries, Palette* palette)
{
    if (!r.Has(static_cast<size_t>(entries) * 3))
        return 0;
    palette->fill(0xFF000000u);
    for (int i = 0; i < entries; ++i) {
        const uint32_t red = r.Byte();
        const uint32_t green = r.Byte();
        const uint32_t blue = r.Byte();
        (*palette)[static_cast<size_t>(i)] = 0xFF000000u | red << 16 | green << 8 | blue;
    }
    return entries;
}

// LZW as GIF uses it: variable code width from minimum + 1 up to 12 bits, least significant bit
// first. Hands at most `limit` indices to sink(position, index); answers how many it handed.
template <class Sink>
size_t Lzw(const std::vector<uint8_t>& in, int minCode, size_t limit, Sink&& sink)
{
    // Keeps the clear code and every table index inside the 4096-entry tables. At 11, clear is
    // 2048 and the first width is 12.
    if (minCode < 1 || minCode > 11)
        return 0;
    std::array<uint16_t, 4096> prefix{};
    std::array<uint8_t, 4096> suffix{};
    std::array<uint8_t, 4096> first{};
    // One slot more than the table, so a chain through every entry still fits.
    std::array<uint8_t, 4097> stack{};
    const int clear = 1 << minCode;
    const int eoi = clear + 1;
    for (int i = 0; i < clear; ++i) {
        suffix[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        first[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    int width = minCode + 1;
    int next = eoi + 1;
    int prev = -1;
    size_t written = 0;
    uint32_t bits = 0;
    int count = 0;
    size_t pos = 0;
    while (written < limit) {
        // Refills one byte at a time, least significant bit first. count stays below width + 8, at
        // most 19 bits, so the 32-bit accumulator cannot overflow.
        while (count < width && pos < in.size()) {
            bits |= static_cast<uint32_t>(in[pos++]) << count;
            count += 8;
        }
        // The input ran out in the middle of a code, so what was written so far is returned.
        if (count < width)
            break;
        const int code = static_cast<int>(bits & ((1u << width) - 1));
        bits >>= width;
        count -= width;
        // A clear code resets the width and the table. prev becomes -1, so the next code must be a
        // literal.
        if (code == clear) {
            width = minCode + 1;
            next = eoi + 1;
            prev = -1;
            continue;
        }
        if (code == eoi)
            break;
        int emit;
        uint8_t head;
        if (prev < 0) {
            // A first code that is not a literal ends decoding.
            if (code >= clear)
                break;
            emit = code;
            head = first[static_cast<size_t>(code)];
        } else if (code < next) {
            emit = code;
            head = first[static_cast<size_t>(code)];
        } else if (code == next && next < 4096) {
            emit = -1;
            head = first[static_cast<size_t>(prev)];
        } else {
            break;
        }
        // Every code after the first adds one entry, prev's string plus head. At 4096 entries the
        // table freezes until the next clear.
        if (prev >= 0 && next < 4096) {
            prefix[static_cast<size_t>(next)] = static_cast<uint16_t>(prev);
            suffix[static_cast<size_t>(next)] = head;
            first[static_cast<size_t>(next)] = first[static_cast<size_t>(prev)];
            if (emit < 0)
                emit = next;
            ++next;
            // The width grows when next reaches the next power of two. For example, with minCode 2
            // the first width is 3, next starts at 6, and the width becomes 4 when next hits 8.
            if (next == (1 << width) && width < 12)
                ++width;
        }
        if (emit < 0)
            break;
        // Follows prefix links back to a literal, pushing bytes last first, then pops them in
        // order. The depth bound keeps the walk within the stack.
        size_t depth = 0;
        for (int c = emit; depth < stack.size(); c = prefix[static_cast<size_t>(c)]) {
            stack[depth++] = suffix[static_cast<size_t>(c)];
            if (c < clear)
                break;
        }
        // limit can cut a string partway through, so the count is checked per byte.
        while (depth > 0 && written < limit) {
            sink(written, stack[--depth]);
            ++written;
        }
        prev = code;
    }
    return written;
}

// Rows of an interlaced frame come in four passes; the frame row of the n-th row sent.
constexpr int kPassStart[4] = {0, 4, 2, 1};
constexpr int kPassStep[4] = {8, 8, 4, 2};

// Rows that one pass covers, rounded up. For example, with rows 10, pass 1 (start 4, step 8) gives
// (10 - 4 + 7) / 8 = 1, which is row 4.
int RowsInPass(int pass, int rows)
{
    return rows > kPassStart[pass] ? (rows - kPassStart[pass] + kPassStep[pass] - 1) / kPassStep[pass] : 0;
}

// Subtracts each pass's row count in turn. With rows 10 the passes hold 2 rows (0, 8), then 1 (4),
// then 2 (2, 6), so sent 3 maps to row 2.
int RowOf(int sent, int rows, bool interlaced)
{
    if (!interlaced)
        return sent;
    for (int pass = 0; pass < 4; ++pass) {
        const int n = RowsInPass(pass, rows);
        if (sent < n)
            return kPassStart[pass] + sent * kPassStep[pass];
        sent -= n;
    }
    // Past every pass, rows is returned. It is never below visibleRows, so the sink discards it.
    return rows;
}

// How many indices must be decoded to reach every row below `visibleRows`: later ones only
// fill parts of the frame outside the screen.
size_t IndicesNeeded(int rows, int columns, int visibleRows, int visibleColumns, bool interlaced)
{
    if (visibleRows <= 0 || visibleColumns <= 0)
        return 0;
    // Without interlace the last needed row sent is simply the last visible row.
    long long lastSent = visibleRows - 1;
    // Within a pass rows ascend, so a pass's visible rows are its first `inside` rows. For
    // example, with rows 10 and visibleRows 3, the last visible row sent is number 5, which is row
    // 1 in pass 3.
    if (interlaced) {
        lastSent = 0;
        long long before = 0;
        for (int pass = 0; pass < 4; ++pass) {
            const int inside = RowsInPass(pass, visibleRows);
            if (inside > 0)
                lastSent = std::max(lastSent, before + inside - 1);
            before += RowsInPass(pass, rows);
        }
    }
    // Stops just after the last visible column of that row. For example, a non-interlaced frame 5
    // wide with 3 of 5 columns visible over 3 rows needs 2 * 5 + 3 = 13. Indices after that only
    // land outside the screen.
    return static_cast<size_t>(lastSent * columns + visibleColumns);
}

// Settings from a graphic control extension; they are reset after each image. transparent -1 means
// none. delay is in milliseconds.
struct Control {
    int disposal = 0;
    int delay = 0;
    int transparent = -1;
};

} // namespace

bool DecodeGif(const uint8_t* data, size_t size, DecodedImage* out)
{
    *out = DecodedImage();
    // 13 bytes are the 6-byte signature plus the 7-byte logical screen descriptor.
    if (!data || size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return false;
    Reader r(data, size);
    r.Skip(6);
    const int width = r.Word();
    const int height = r.Word();
    const uint8_t flags = r.Byte();
    r.Skip(2);
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        static_cast<long long>(width) * height > kMaxImagePixels)
        return false;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    Palette global{};
    bool hasGlobal = false;
    // Bit 7 marks a global table; its size is 2 << (low three bits), so 2 to 256 entries.
    if (flags & 0x80) {
        if (!ReadPalette(r, 2 << (flags & 7), &global))
            return false;
        hasGlobal = true;
    }
    // The canvas starts fully transparent. Pixels an image leaves untouched keep what earlier
    // frames put there.
    std::vector<uint32_t> canvas(pixels, 0);
    Control control;
    long long total = 0;
    long long decodedTotal = 0;
    // 0x3B ends the file, 0x21 starts an extension and 0x2C an image. Any other byte ends the
    // stream, keeping the frames decoded so far.
    while (r.Has(1)) {
        const uint8_t block = r.Byte();
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            const uint8_t label = r.Byte();
            std::vector<uint8_t> body;
            const bool complete = r.SubBlocks(&body);
            // Packed byte: disposal in bits 2 to 4, transparency flag in bit 0. Then the delay in
            // hundredths of a second, for example 10 becomes 100 ms, and the transparent index.
            if (label == 0xF9 && body.size() >= 4) {
                control.disposal = (body[0] >> 2) & 7;
                control.transparent = (body[0] & 1) ? body[3] : -1;
                control.delay = (body[1] | body[2] << 8) * 10;
            }
            if (!complete)
                break;
            continue;
        }
        if (block != 0x2C)
            break;
        if (!r.Has(9))
            break;
        const int fx = r.Word();
        const int fy = r.Word();
        const int fw = r.Word();
        const int fh = r.Word();
        const uint8_t fflags = r.Byte();
        Palette local{};
        // A local table replaces the global one for this image only.
        const Palette* palette = hasGlobal ? &global : nullptr;
        if (fflags & 0x80) {
            if (!ReadPalette(r, 2 << (fflags & 7), &local))
                break;
            palette = &local;
        }
        if (!r.Has(1))
            break;
        const int minCode = r.Byte();
        std::vector<uint8_t> compressed;
        const bool complete = r.SubBlocks(&compressed);
        // An image with neither palette fails the whole file, not just this frame.
        if (!palette)
            return false;
        // Each frame keeps a full copy of the canvas, so this budget counts screen pixels per
        // frame whatever the image's own size.
        total += static_cast<long long>(pixels);
        if (out->frames.size() >= 4096 || total > kMaxTotalPixels)
            return false;
        // The frame is clipped to the screen before anything is decoded, so its declared size
        // costs nothing; only the indices up to the last visible one count, within one budget
        // for the whole file.
        const bool interlaced = (fflags & 0x40) != 0;
        // These go to zero or below when the image starts off screen. IndicesNeeded then returns
        // 0, Lzw never calls the sink, and the frame repeats the canvas. The same holds when fw is
        // 0, so the sink never divides by it.
        const int visibleRows = std::min(fh, height - fy);
        const int visibleColumns = std::min(fw, width - fx);
        const size_t needed = IndicesNeeded(fh, fw, visibleRows, visibleColumns, interlaced);
        decodedTotal += static_cast<long long>(needed);
        if (decodedTotal > kMaxTotalPixels)
            return false;

        // Disposal 3 puts back what was there before this frame; keep a copy for it.
        std::vector<uint32_t> before;
        if (control.disposal == 3)
            before = canvas;
        const int transparent = control.transparent;
        // The sink turns position sent into a column (sent % fw) and a row (RowOf). It writes only
        // visible, non-transparent indices. A transparent value of -1 never equals a byte.
        Lzw(compressed, minCode, needed, [&](size_t sent, uint8_t v) {
            const auto column = static_cast<int>(sent % static_cast<size_t>(fw));
            const int row = RowOf(static_cast<int>(sent / static_cast<size_t>(fw)), fh, interlaced);
            if (column >= visibleColumns || row >= visibleRows || v == transparent)
                return;
            canvas[static_cast<size_t>(fy + row) * static_cast<size_t>(width) + static_cast<size_t>(fx + column)] =
                (*palette)[v];
        });
        // The snapshot is taken before disposal, so disposal affects only the frames after this
        // one.
        out->frames.push_back(canvas);
        out->delays.push_back(control.delay);
        // Disposal applies before the next frame: 2 clears the frame's area, 3 restores.
        if (control.disposal == 2) {
            // Disposal 2 clears only the part of the image's rectangle that lies on screen.
            for (int y = fy; y < std::min(height, fy + fh); ++y)
                for (int x = fx; x < std::min(width, fx + fw); ++x)
                    canvas[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = 0;
        } else if (control.disposal == 3) {
            canvas = std::move(before);
        }
        control = Control();
        // Truncated image data still yields this frame, then decoding stops.
        if (!complete)
            break;
    }
    if (out->frames.empty())
        return false;
    out->width = width;
    out->height = height;
    return true;
}

} // namespace tarn
