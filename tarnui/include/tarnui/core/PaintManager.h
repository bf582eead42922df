#pragma once

#include "tarnui/core/MControl.h"
#include "tarnui/core/RKTimer.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"
#include "tarnui/platform/gdiplus/PrivateFontCollection.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace TarnUI {

class MWindow;

// One loaded skin picture of the manager's cache.
struct ImgResInfo {
    std::unique_ptr<tarn::gp::Image> image;
    int frameWidth = 0;
    int height = 0;
    int frameCount = 1;
    CString name;
    unsigned resourceId = 0;
};

// The manager of one top-level window: owns its tree of windowless controls, routes the window's
// messages to them, paints them into one off-screen bitmap on WM_PAINT, keeps the per-control and
// multimedia timers, the tooltip, the message overlay and the picture and font caches.
class TARN_API PaintManager : public RKTimer {
public:
    // Reserved WM_TIMER ids: overlay hold, fade and progress, caret blink. Paints are kept at
    // least kPaintIntervalMs apart.
    static constexpr unsigned kOverlayHoldTimer = 66;
    static constexpr unsigned kOverlayFadeTimer = 88;
    static constexpr unsigned kOverlayProgressTimer = 99;
    static constexpr unsigned kCaretTimer = 6553;
    // Posted by another thread to start the paused multimedia timer on the window's own thread.
    static constexpr unsigned kResumeMTimer = 6554;
    static constexpr unsigned kPaintIntervalMs = 15;
    static constexpr unsigned kTooltipToolId = 1313;

    PaintManager();
    ~PaintManager() override;
    PaintManager(const PaintManager&) = delete;
    PaintManager& operator=(const PaintManager&) = delete;

    void Init(tarn::HWND hwnd, MWindow* owner);
    void DestroyData();
    bool IsInitialised() const { return m_initialised; }

    // Messages. OnWindowMessage answers 1 when it handled the message.
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam);
    int PreTranslateMessage(const tarn::MSG* msg);
    static unsigned ModifierCode();

    // The window-level factory: kind 0 to the areas, 1 to the controls, others unregistered.
    MControl* CreateControl(unsigned kind, MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                            const wchar_t* text, int visible, int enabled);
    MControl* CreateArea(MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                         const wchar_t* text = L"", int visible = 1, int enabled = 1);
    MControl* CreateControl(MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                            const wchar_t* text = L"", int visible = 1, int enabled = 1);
    // Takes ownership of a control made elsewhere: kind 0 to the areas, 1 to the controls.
    bool AddControl(unsigned kind, MControl* control);

    MControl* GetControl(unsigned id);
    std::vector<MControl*> GetControls();
    std::vector<MControl*> GetAreas();
    int RemoveControl(MControl* control);
    void ClearAllControls();
    void ClearAreaControls();
    void ClearControls();
    // Clears every reference the manager holds to a control being destroyed.
    void ForgetControl(MControl* control);

    MControl* GetHoverControl() const { return m_hover; }
    MControl* GetFocusControl() const { return m_focus; }
    void SetFocusControl(MControl* control);
    MControl* GetNextFocusableControl();
    MControl* GetPrevFocusableControl();

    void SetCapture();
    void ReleaseCapture();
    bool IsCaptured() const { return m_captured; }
    LRESULT SendMessageW(unsigned msg, WPARAM wparam, LPARAM lparam);

    // Accessors.
    tarn::HWND GetPaintWnd() const { return m_hwnd; }
    tarn::HDC GetPaintDC() const { return m_paintDC; }
    MWindow* GetMDialog() const { return m_owner; }
    CRect GetClientRect() const;
    CRect GetWindowRect() const;
    CSize GetClientSize() const;
    void SetBackColor(tarn::COLORREF back, tarn::COLORREF border) { m_backColor = back; m_borderColor = border; }
    tarn::COLORREF GetBackColor() const { return m_backColor; }
    tarn::COLORREF GetBorderColor() const { return m_borderColor; }
    void SetCaptionRect(CRect rect) { m_captionRect = rect; }
    CRect GetCaptionRect() const { return m_captionRect; }
    void SetMinSize(int cx, int cy) { m_minSize = {cx, cy}; }
    void SetMaxSize(int cx, int cy) { m_maxSize = {cx, cy}; }
    void SetLayeredWindow(int layered) { m_layered = layered ? 1 : 0; }
    int IsLayered() const { return m_layered; }
    void EnableWndDrag(int on) { m_wndDrag = on ? 1 : 0; }
    void SetScrollResID(unsigned vertical, unsigned horizontal) { m_scrollV = vertical; m_scrollH = horizontal; }
    unsigned GetScrollVID() const { return m_scrollV; }
    unsigned GetScrollHID() const { return m_scrollH; }
    tarn::COLORREF GetDefaultEnabledColor() const { return m_defaultEnabledColor; }
    void SetDefaultEnabledColor(tarn::COLORREF c) { m_defaultEnabledColor = c; }
    // The window's background picture, drawn at every paint in place of the colour fill: mode 0
    // at its own size at (0, 0), mode 1 as a nine-grid with corners of `frame`; the manager does
    // not own it.
    void SetBackgroundImage(tarn::gp::Image* image, int mode, int frame);

    // The window's off-screen picture while `dc` is the DC it paints with, else null: controls
    // copy their cached pictures straight into it.
    MemoryCanvas* OffscreenOf(tarn::HDC dc) { return dc && dc == m_offscreen.DC() ? &m_offscreen : nullptr; }

    // Repaints.
    int OnControlUpdate(CRect rect, int rebuild, MControl* control);
    void Invalidate();
    void InvalidateRect(CRect rect, int erase);

    // Per-control system timers.
    int SetTimer(MControl* control, unsigned key, unsigned elapse);
    int KillTimer(MControl* control, unsigned key);
    int KillTimer(MControl* control);
    void ClearTimers();
    // The system id of a control's timer (live or killed), 0 when it has none.
    unsigned GetTimerID(MControl* control, unsigned key);
    // The multimedia timer and the controls it ticks. It pauses while no listed control runs its
    // timer, and starts again when one does (AddMTimer, MControl::SetRunTimer), so an idle
    // window does not wake its thread every period.
    unsigned SetMTimer(unsigned ms);
    int KillMTimer(unsigned id);
    int KillMTimer();
    void AddMTimer(MControl* control);
    int DeleteFSTimer(MControl* control);
    void OnMTimer(unsigned id) override;
    // Starts the paused multimedia timer when a listed control runs its timer; any thread.
    void ResumeMTimer();
    bool IsMTimerPaused() const { return m_mTimerPeriod != 0 && m_mTimerId == 0; }

    // Tooltip.
    int SetTooltip(const wchar_t* text, CRect rect);
    void ClearTooltip();
    unsigned GetTooltipCtrlID() const { return m_tooltipCtrlId; }
    void SetTooltipCtrlID(unsigned id) { m_tooltipCtrlId = id; }
    tarn::HWND GetTooltipWnd() const { return m_tooltipWnd; }

    // Message overlay: a message held 3 s then faded, or a progress bar climbing to its target.
    void SetMessage(const CString& text, CRect rect);
    void SetProgress(int percent, const CString& text, CRect rect);
    int GetOverlayAlpha() const { return m_overlay.alpha; }
    int GetOverlayProgress() const { return m_overlay.progress; }
    CRect GetOverlayRect() const { return m_overlay.rect; }

    // Pictures and fonts.
    ImgResInfo* AddImgResInfo(const wchar_t* file, int frames);
    ImgResInfo* AddImgResInfo(unsigned id, const CString& type, int frames, int fromProgram);
    void ClearImgResInfo();
    const tarn::gp::FontFamily* AddTempFont(const wchar_t* family, const wchar_t* file);
    const tarn::gp::FontFamily* AddTempFont(const wchar_t* family, unsigned resourceId);
    int AddGDITempFont(unsigned resourceId);
    const tarn::gp::FontFamily* FindTempFont(const wchar_t* family);
    void ClearTempFont();

    // Drag pictures: `control` drawn over the window's present picture (GenerateBitmap) or over
    // a plain `back` (GetDropBitmap), cut to `rect` in window coordinates. A new 32-bit bitmap
    // the caller deletes; null before the window's first paint or for an empty rect.
    tarn::HBITMAP GenerateBitmap(MControl* control, const CRect& rect);
    tarn::HBITMAP GetDropBitmap(MControl* control, const CRect& rect, tarn::COLORREF back);

private:
    tarn::HBITMAP PictureOf(MControl* control, const CRect& rect, const tarn::COLORREF* back);

    struct TimerRecord {
        tarn::HWND hwnd;
        unsigned key;
        unsigned id;
        bool killed;
        MControl* control;
    };
    struct Overlay {
        CString text;
        int alpha = 0;
        int progress = 0;
        int target = 0;
        CRect rect;
    };

    LRESULT OnPaint();
    void PaintControls(tarn::HDC dc, CRect clip);
    void PaintOverlay(tarn::HDC dc);
    static void PaceDue(tarn::UINT id, tarn::UINT msg, tarn::DWORD_PTR user, tarn::DWORD_PTR, tarn::DWORD_PTR);
    void StopPacing();
    void OnTimerMessage(unsigned id);
    void OnNcActivate(bool active);
    LRESULT OnMouseMove(unsigned flags, CPoint point);
    LRESULT OnMouseLeave();
    LRESULT OnButtonDown(unsigned flags, CPoint point, bool right);
    LRESULT OnButtonUp(unsigned flags, CPoint point, bool right);
    LRESULT OnButtonDblClk(unsigned flags, CPoint point, bool right);
    LRESULT OnWheel(WPARAM wparam, LPARAM lparam);
    LRESULT OnKeyDown(unsigned key);
    void StartDrag();
    bool AcceptsPoint(MControl* control, unsigned flags, CPoint point);
    unsigned NextTimerId() const;
    void DestroyList(std::vector<MControl*>& list, std::recursive_mutex& lock);
    bool CreateTooltipWindow();
    void StartWindowTimer(unsigned id, unsigned ms);
    void StopWindowTimer(unsigned id);
    const tarn::gp::FontFamily* CacheFirstFamily(const wchar_t* family,
                                                 std::unique_ptr<tarn::gp::PrivateFontCollection> collection);

    MWindow* m_owner = nullptr;
    bool m_initialised = false;
    tarn::HWND m_hwnd = nullptr;
    tarn::HDC m_paintDC = nullptr;
    tarn::COLORREF m_backColor = 0x130D09;
    tarn::COLORREF m_borderColor = 0xFDA810;
    CRect m_captionRect;
    CSize m_maxSize;
    CSize m_minSize;
    CPoint m_lastMouse;
    int m_dragArmed = 0;
    tarn::HBITMAP m_dragPicture = nullptr;
    int m_layered = 0;
    int m_active = 0;
    bool m_tracked = false;
    bool m_leftPressed = false;
    bool m_leftDbl = false;
    bool m_rightPressed = false;
    bool m_rightDbl = false;
    bool m_captured = false;
    int m_wndDrag = 1;
    unsigned m_scrollV = 0;
    unsigned m_scrollH = 0;
    tarn::COLORREF m_defaultEnabledColor = 0x808080;
    MControl* m_hover = nullptr;
    MControl* m_focus = nullptr;
    std::recursive_mutex m_areaLock;
    std::vector<MControl*> m_areas;
    std::recursive_mutex m_controlLock;
    std::vector<MControl*> m_controls;

    tarn::gp::Image* m_background = nullptr;
    int m_backMode = 0;
    int m_backFrame = 4;

    Overlay m_overlay;
    unsigned m_mTimerId = 0;      // the running multimedia timer; 0 while paused or stopped
    unsigned m_mTimerPeriod = 0;  // 0: no multimedia timer was asked for
    unsigned m_mTimerHandle = 0;  // the id SetMTimer answered, which KillMTimer is given
    unsigned m_timerCounter = 4096;
    unsigned m_tooltipCtrlId = 0;
    tarn::HWND m_tooltipWnd = nullptr;
    bool m_tooltipFailed = false;
    std::recursive_mutex m_mTimerLock;
    std::vector<MControl*> m_mTimerControls;
    std::recursive_mutex m_timerLock;
    std::vector<TimerRecord> m_timers;

    uint64_t m_lastPaint = 0;
    bool m_painted = false;
    CRect m_deferredPaint;
    tarn::UINT m_paceEvent = 0;
    MemoryCanvas m_offscreen;

    std::recursive_mutex m_imageLock;
    std::map<std::wstring, std::unique_ptr<ImgResInfo>> m_fileImages;
    std::map<unsigned, std::unique_ptr<ImgResInfo>> m_programImages;
    std::map<unsigned, std::unique_ptr<ImgResInfo>> m_libraryImages;
    std::recursive_mutex m_fontLock;
    // A cached family and, for a font loaded from a file or resource, the collection that
    // keeps it usable.
    struct TempFont {
        std::unique_ptr<tarn::gp::PrivateFontCollection> collection;
        std::unique_ptr<tarn::gp::FontFamily> family;
    };
    std::map<std::wstring, std::unique_ptr<TempFont>> m_tempFonts;
    std::vector<tarn::HANDLE> m_gdiFonts;
};

} // namespace TarnUI
