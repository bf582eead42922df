#pragma once

#include "tarnui/core/MControlFont.h"

#include <memory>

namespace TarnUI {

// How a picture fills its control.
enum enumShowMode {
    SHOW_NORMAL = 0,  // frame 0 at its own size, placed by the alignments
    SHOW_TILE = 1,    // tiled from the top-left corner
    SHOW_STRETCH = 2, // frame 0 stretched over the control
    SHOW_FRAME = 3,   // nine-grid with one border
    SHOW_FRAME_MID = 4, // nine-grid with four borders
    SHOW_CUSTOM = 5,  // the custom source rect stretched over the control
};

// A picture of its own (loaded directly, not shared through the cache) in one of six layouts.
class TARN_API MPicture : public MControlFont {
public:
    MPicture(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"MPicture"; }

    int SetImage(const wchar_t* file, int frames) override;
    int SetImage(unsigned resourceId, CString resourceType, int frames) override;
    // 0 when nothing changed.
    int SetShowMode(enumShowMode mode, int border);
    void SetShowModeMID(int left, int top, int right, int bottom);
    void SetCustomRect(CRect rect) { m_custom = rect; }
    enumShowMode GetShowMode() const { return m_mode; }

    void DrawControl(HDC& dc, CRect clip) override;

protected:
    // Draws the picture in its show mode into `box` of `dc`.
    void Render(tarn::HDC dc, CRect box);

private:
    int Take(std::unique_ptr<tarn::gp::Image> image, int frames);

    std::unique_ptr<tarn::gp::Image> m_own;
    enumShowMode m_mode = SHOW_NORMAL;
    int m_border = 4;
    int m_left = 0;
    int m_top = 0;
    int m_right = 0;
    int m_bottom = 0;
    CRect m_custom;
};

} // namespace TarnUI
