#pragma once

#include "tarnui/core/MemoryCanvas.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"
#include "tarnui/windows/MWindow.h"

namespace TarnUI {

// Which side of the anchor the balloon opens to: 1 right, 2 left, 3 below, 4 above and centred,
// 5 right with its last two lines not counted; any other mode gives no room.
using AIRBLADDER_MODE = unsigned;
// Type 4 stays until hidden; every other type hides itself after five seconds.
using AIRBLADDER_TYPE = unsigned;

// The hint bubble shown next to a control, one per window. It never takes activation.
class TARN_API MAirBladder : public MWindow {
public:
    static constexpr unsigned kHideTimer = 10;
    static constexpr unsigned kHideAfterMs = 5000;
    static constexpr AIRBLADDER_TYPE kStayType = 4;

    ~MAirBladder() override;

    // Makes the window, owned by `owner`, and takes the pictures and font it draws with (not
    // owned; they must outlive the balloon).
    bool Create(HWND owner, tarn::gp::Image* background, const tarn::gp::FontFamily* font);
    // 1; text, point, type and mode all as before change nothing (the hide timer keeps running).
    int SetAirBladderMsg(const wchar_t* text, POINT at, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode);
    // The window rect for the current text, anchor and mode.
    CRect FitRect() const;
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;

private:
    void AutoFit();
    void Paint();
    CString m_text;
    POINT m_at;
    AIRBLADDER_TYPE m_type = 0;
    AIRBLADDER_MODE m_mode = 0;
    bool m_set = false;
    int m_lines = 1;
    tarn::gp::Image* m_background = nullptr;
    const tarn::gp::FontFamily* m_font = nullptr;
    MemoryCanvas m_canvas;
};

} // namespace TarnUI
