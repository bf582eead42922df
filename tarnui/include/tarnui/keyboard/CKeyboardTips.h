#pragma once

#include "tarnui/core/MemoryCanvas.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"
#include "tarnui/windows/MWindow.h"

namespace TarnUI {

// The keyboard view's tip box: three centred lines over the skin's tip picture, in a small
// rounded popup above the key. It never takes activation.
class TARN_API CKeyboardTips : public MWindow {
public:
    static constexpr int kWidth = 190;
    static constexpr int kHeight = 100;

    ~CKeyboardTips() override;

    // Makes the hidden window, owned by `owner`, and takes the picture and font it draws with
    // (not owned; they must outlive the box). Either may be null: the box then draws without.
    bool Create(HWND owner, tarn::gp::Image* background, const tarn::gp::FontFamily* font);
    // Lines and anchor (screen coordinates) as before change nothing. With an empty first line
    // the box keeps its place and picture.
    void SetTips(const CString& line1, const CString& line2, const CString& line3, POINT anchor);
    const CString& GetLine(int line) const;
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;

private:
    void Paint();

    CString m_lines[3];
    POINT m_anchor{};
    bool m_set = false;
    tarn::gp::Image* m_background = nullptr;
    const tarn::gp::FontFamily* m_font = nullptr;
    MemoryCanvas m_canvas;
};

} // namespace TarnUI
