#pragma once

#include "tarnui/platform/CSize.h"
#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinGdi.h"

namespace TarnUI {

// A memory DC with its own bitmap selected: a control's cached picture or a window's off-screen
// picture. Freed with the object.
class TARN_API MemoryCanvas {
public:
    MemoryCanvas() = default;
    ~MemoryCanvas() { Free(); }
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    // Replaces the picture by a cx x cy one made for `like`: a compatible bitmap, or a 32-bit
    // DIB section whose pixels Bits() answers.
    void Create(tarn::HDC like, int cx, int cy, bool dib = false);
    void Free();

    // Copies a w x h block of pixels from `source` at (sx, sy) to (x, y), as a SRCCOPY blit
    // between two DIB pictures does, cut to both pictures; false when either has no pixels.
    bool CopyFrom(const MemoryCanvas& source, int x, int y, int w, int h, int sx, int sy);

    tarn::HDC DC() const { return m_dc; }
    tarn::CSize Size() const { return m_size; }
    unsigned char* Bits() const { return m_bits; }

private:
    tarn::HDC m_dc = nullptr;
    tarn::HBITMAP m_bitmap = nullptr;
    tarn::HGDIOBJ m_old = nullptr;
    unsigned char* m_bits = nullptr;
    tarn::CSize m_size;
};

} // namespace TarnUI
