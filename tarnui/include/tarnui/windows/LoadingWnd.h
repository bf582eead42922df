#pragma once

#include "tarnui/windows/MDialog.h"

namespace TarnUI {

// A small waiting window: its background picture (LoadBKImage) and an animation turning in its
// middle on a timer, either the frames of a strip side by side or the frames of a GIF at their
// own delays. It is layered and never takes activation, so the window it waits for keeps the
// keyboard.
class TARN_API LoadingWnd : public MDialog {
public:
    static constexpr unsigned kFrameTimer = 1;
    static constexpr unsigned kDefaultInterval = 100; // ms per strip frame, or per GIF frame without a delay

    LoadingWnd();
    const wchar_t* GetClassNameW() const override { return L"LoadingWnd"; }

    // Makes the window ("Loading Window") of `size`, centred on the owner, and shows it; 1 on
    // success.
    int CreateDlg(HWND owner, CSize size);
    // A skin picture of `frames` equal frames side by side, shown `interval` ms each; 0 when it
    // cannot be read (the animation is then left as it was).
    int LoadAnimateImage(const wchar_t* file, int frames, unsigned interval = kDefaultInterval);
    // A GIF from the skin folder, each frame for its own delay; 0 when it cannot be read.
    int LoadGifImage(const wchar_t* file);

    int GetFrame() const { return m_frame; }
    int GetFrameTotal() const { return m_frames; }

    void InitUI(CRect client) override;
    void UISize(CRect client) override;
    void OnTimer(unsigned id) override;
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;

private:
    class Frame;
    void Restart();
    unsigned DelayOf(int frame) const;
    CRect FrameRect(CRect client) const;

    tarn::gp::Image* m_image = nullptr;
    bool m_gif = false;
    int m_frames = 0;
    int m_frame = 0;
    unsigned m_interval = kDefaultInterval;
    Frame* m_view = nullptr;
};

} // namespace TarnUI
