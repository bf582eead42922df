#pragma once

#include "tarnui/controls/MPicture.h"

#include <memory>

namespace TarnUI {

// A clickable framed picture: the photo in an MPicture show mode inside a frame picture of
// three state frames (normal, hover, pressed) drawn as a nine-grid around it. Notifies 1 on a
// press.
class TARN_API CPhotoFrame : public MPicture {
public:
    using MPicture::MPicture;

    const wchar_t* GetClassNameW() const override { return L"CPhotoFrame"; }

    // The frame from the skin folder; `border` is its nine-grid border and the photo's inset.
    int SetPhotoFrame(const wchar_t* file, int frames = 3, int border = 4);
    int GetState() const { return m_state; }

    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    void DrawControl(HDC& dc, CRect clip) override;

private:
    void SetState(int state);

    std::unique_ptr<tarn::gp::Image> m_frame;
    int m_frames = 3;
    int m_border = 4;
    int m_state = 0;
};

} // namespace TarnUI
