#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// A scroll bar: a position in 0..range shown as a thumb over a track. Each position change a
// drag or a page jump makes is reported to the parent as code 8 (wparam = the position). The
// geometry is the same along either axis; the two orientations below pick the axis.
class TARN_API MScroll : public MControlFont {
public:
    MScroll(MObject* parent, unsigned id, CRect rect, int visible = 1);

    // Moves the thumb by `delta` pixels, kept within the track; answers the delta applied.
    virtual int MoveRange(int delta);
    // Recomputes page, thumb and need from range and position; answers the position.
    virtual int SetRange();
    // As SetRange, with the position read as a content offset in pixels.
    virtual int SetRangeEx();

    void SetScrollMaxRange(int range);
    void SetScrollCurrentPos(int pos);
    void SetScrollCurrentPosEx(int pixels);
    void SetScrollSize(int page, int step);
    void SetScrollInfo(int range, int pos, int page, int step);
    void SetScrollFinalPos();
    // Steps by `rows` line steps, clamped to the range; 1 when the position changed.
    int ScrollRow(int rows);
    void SetEndMargin(int pixels) { m_endMargin = pixels; }

    int GetScrollMaxRange() const { return m_range; }
    int GetScrollCurrentPos() const { return m_pos; }
    int IsChangeing() const { return m_changing; }
    int IsNeeded() const { return m_needed; }
    int GetPage() const { return m_page; }
    int GetThumbState() const { return m_thumbState; }
    CRect GetThumbRect() const { return m_thumb; }

    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    void DrawControl(HDC& dc, CRect clip) override;

protected:
    virtual bool Vertical() const = 0;
    // Draws frame `frame` of the bar picture over `dest` (window coordinates, shifted by `origin`).
    void DrawSlices(tarn::gp::Graphics& g, int frame, CRect dest, CPoint origin) const;
    // Loads the bar picture: the library's own when the manager names one, else the skin file.
    void LoadPicture(unsigned libraryId, const wchar_t* skinFile);

private:
    int Start() const { return Vertical() ? m_rect.top : m_rect.left; }
    int Length() const { return Vertical() ? m_rect.Height() : m_rect.Width(); }
    int Coord(CPoint p) const { return Vertical() ? p.y : p.x; }
    int ThumbStart() const { return Vertical() ? m_thumb.top : m_thumb.left; }
    int ThumbLength(int track) const;
    void PlaceThumb(int start, int length);
    // Position from the thumb's place; 0 when the thumb cannot move.
    int PositionOfThumb(int track, int length) const;
    int Layout(bool pixels);

    int m_thumbState = 0;
    int m_mouseInside = 0;
    int m_needed = 0;
    int m_endMargin = 0;
    int m_range = 1000;
    int m_pos = 0;
    int m_page = 0;
    int m_step = 10;
    CRect m_thumb;
    int m_autoPage = 0;
    int m_changing = 0;
    int m_anchor = -1;
    int m_leftHeld = 0;
};

// The vertical bar; its picture holds four frames side by side.
class TARN_API CScrollVertical : public MScroll {
public:
    using MScroll::MScroll;
    void InitControl(PaintManager* manager) override;

protected:
    bool Vertical() const override { return true; }
};

// The horizontal bar; its picture holds four frames one above the other.
class TARN_API CScrollHorizontal : public MScroll {
public:
    using MScroll::MScroll;
    void InitControl(PaintManager* manager) override;

protected:
    bool Vertical() const override { return false; }
};

} // namespace TarnUI
