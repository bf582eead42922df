#pragma once

#include "tarnui/core/MObject.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/windows/MAirBladder.h"
#include "tarnui/windows/MShadow.h"
#include "tarnui/windows/MWindow.h"

#include <memory>

#include <vector>

namespace TarnUI {

// How the background picture is drawn: once at its own size, or as a nine-grid over the client
// area; any other value draws none.
enum enumBackMode { BackModeNormal = 0, BackModeFrame = 1, BackModeNone = 2 };

// The level of an overlay message; the overlay looks the same for all of them.
enum class MsgLevel { Info = 0, Warning = 1, Error = 2 };

// The skinned, frameless window the program's dialogs derive from: owns a PaintManager and the
// dialog's controls, draws its background picture, runs modally and ends with a result code.
class TARN_API MDialog : public MWindow, public MObject {
public:
    // Result codes of ShowModal.
    static constexpr unsigned kDoOK = 1;
    static constexpr unsigned kDoCancel = 2;
    static constexpr unsigned kDoClose = 2;
    static constexpr unsigned kDoYes = 6;
    static constexpr unsigned kDoNo = 7;
    // Posted by DoOK and its siblings; answered by OnUserCloseWindow.
    static constexpr unsigned kUserCloseMessage = tarn::WM_USER + 66;

    MDialog();
    ~MDialog() override;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;
    int OnInitDialog() override;
    void OnDestroyMessage(HWND hwnd) override;

    // Screen point just below the control: at its left (type 0), centre (1) or right (2).
    virtual CPoint GetAirBladderPoint(MControl* control, unsigned type);
    virtual void OnMinimize();
    virtual void OnMaximize();
    virtual void InitUI(CRect) {}
    virtual void UISize(CRect) {}
    virtual LRESULT OnMessage(unsigned, unsigned, WPARAM, LPARAM) { return 0; }
    virtual LRESULT OnUserCloseWindow(WPARAM wparam, LPARAM lparam);
    virtual LRESULT OnCreate(tarn::CREATESTRUCTW* create);
    virtual LRESULT OnSize(unsigned type, int cx, int cy);
    virtual LRESULT OnMouseMove(unsigned, CPoint) { return 0; }
    virtual LRESULT OnMouseLeave() { return 0; }
    virtual LRESULT OnMouseHover(unsigned, CPoint) { return 0; }
    virtual LRESULT OnMouseWheel(unsigned, short, CPoint) { return 0; }
    virtual LRESULT OnLButtonDown(unsigned, CPoint) { return 0; }
    virtual LRESULT OnLButtonUp(unsigned, CPoint) { return 0; }
    virtual LRESULT OnLButtonDblClk(unsigned, CPoint) { return 0; }
    virtual LRESULT OnRButtonDown(unsigned, CPoint) { return 0; }
    virtual LRESULT OnRButtonUp(unsigned, CPoint) { return 0; }
    virtual LRESULT OnRButtonDblClk(unsigned, CPoint) { return 0; }
    virtual LRESULT OnKeyDown(unsigned, unsigned, unsigned) { return 0; }
    virtual LRESULT OnNcHitTest(CPoint) { return 0; }
    virtual LRESULT OnGetMinMaxInfo(tarn::MINMAXINFO*) { return 0; }
    virtual LRESULT OnNcCalcSize(int, void*) { return 0; }
    virtual LRESULT OnNcActivate(int) { return 0; }
    virtual LRESULT OnWindowPosChanging(tarn::WINDOWPOS*) { return 1; }
    virtual LRESULT OnWindowPosChanged(tarn::WINDOWPOS*) { return 1; }
    virtual LRESULT OnPaint() { return 0; }
    virtual void OnTimer(unsigned) {}
    virtual LRESULT OnNcPaint() { return 0; }
    virtual LRESULT OnClose() { return 1; }
    virtual LRESULT OnDestroy() { return 0; }
    virtual LRESULT PostNcDestroy() { return 0; }

    // The MObject side: the parent of the dialog's top-level controls.
    const wchar_t* GetClassNameW() const override { return L"MDialog"; }
    LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    int OnControlUpdate(CRect rect, int rebuild, MControl* control) override;

    MControl* CreateArea(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text = L"",
                         int visible = 1, int enabled = 1);
    MControl* CreateControl(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text = L"",
                            int visible = 1, int enabled = 1);
    MControl* GetControl(unsigned id) { return m_manager.GetControl(id); }
    std::vector<MControl*> GetControls() { return m_manager.GetControls(); }
    void SetFocusControl(MControl* control) { m_manager.SetFocusControl(control); }
    PaintManager& GetPaintManager() { return m_manager; }

    // 1 when the skin file (or the library's image resource) was read; 0 leaves no picture.
    int LoadBKImage(const CString& fileName);
    int LoadBKImage(unsigned resourceId, const CString& resourceType);
    void SetBackMode(enumBackMode mode, int frameSize = 4);
    void SetLayeredWindow(int layered) { m_manager.SetLayeredWindow(layered); }
    void EnableWndDrag(int on) { m_manager.EnableWndDrag(on); }
    void SetScrollResID(unsigned vertical, unsigned horizontal) { m_manager.SetScrollResID(vertical, horizontal); }
    void SetColorKey(tarn::COLORREF key) { m_colorKey = key; }
    void SetAlpha(int alpha) { m_alpha = alpha; }
    void SetupBackTranslucent();

    unsigned SetMTimer(unsigned ms) { return m_manager.SetMTimer(ms); }
    int KillMTimer(unsigned id) { return m_manager.KillMTimer(id); }
    int SetTooltip(const CString& text, CRect rect) { return m_manager.SetTooltip(text.GetString(), rect); }
    void ClearTooltip() { m_manager.ClearTooltip(); }
    void SetTooltipCtrlID(unsigned id) { m_manager.SetTooltipCtrlID(id); }
    unsigned GetTooltipCtrlID() const { return m_manager.GetTooltipCtrlID(); }

    // An empty rect places the message 200 pixels wide, centred, from 60 to 2 pixels above the
    // bottom, moved down by the overlay offset.
    void SetMessage(const CString& text, CRect rect = CRect(), MsgLevel level = MsgLevel::Info);
    // An empty rect spans the client width from 60 to 2 pixels above the bottom.
    void SetProgress(int percent, const CString& text, CRect rect = CRect());
    void SetMessageOffset(int dy) { m_overlayOffset = dy; }

    // The dialog's balloon, made on first use: below the point (mode 3). Nothing and 0 when x or
    // y of the point is 0.
    int SetAirBladderMsg(const wchar_t* text, POINT at, AIRBLADDER_TYPE type);
    int SetAirBladderMsg(const wchar_t* text, POINT at, AIRBLADDER_TYPE type, AIRBLADDER_MODE mode);
    // 0 without a balloon. With a key, hiding only acts for the key of the last show, so a
    // control hides only its own balloon.
    int ShowAirBladder(int show, int key = 0);
    MAirBladder* GetAirBladder() const { return m_balloon.get(); }

    // The window's shadow; the setters keep MShadow's ranges and answers.
    int CreateShadow(int show, bool layered = true);
    int SetSize(int size) { return m_shadow.SetSize(size); }
    int SetSharpness(unsigned value) { return m_shadow.SetSharpness(value); }
    int SetDarkness(unsigned value) { return m_shadow.SetDarkness(value); }
    int SetPosition(int x, int y) { return m_shadow.SetPosition(x, y); }
    int SetShadowColor(tarn::COLORREF colour) { return m_shadow.SetColor(colour); }
    // A picture shadow: the skin file (or "PNG" resource) as a nine-grid with `corner`'s borders.
    int SetShadowImage(const wchar_t* file, CRect corner);
    int SetShadowImage(unsigned resourceId, CRect corner);
    void SetShadowShow(int show) { m_shadow.ShowShadow(show != 0); }
    MShadow& GetShadow() { return m_shadow; }

    void DoOK() { PostMessageW(kUserCloseMessage, kDoOK, 0); }
    void DoCancel() { PostMessageW(kUserCloseMessage, kDoCancel, 0); }
    void DoClose() { PostMessageW(kUserCloseMessage, kDoClose, 0); }
    void DoYes() { PostMessageW(kUserCloseMessage, kDoYes, 0); }
    void DoNo() { PostMessageW(kUserCloseMessage, kDoNo, 0); }

protected:
    // Takes the client rect, lets UISize lay the controls out again and repaints.
    void Relayout();

    PaintManager m_manager;
    tarn::COLORREF m_colorKey = 0xFFFFFF;
    int m_alpha = 255;
    int m_overlayOffset = 0;
    CRect m_client;

private:
    void UseBackground(ImgResInfo* info);

    enumBackMode m_backMode = BackModeNormal;
    int m_frameSize = 4;
    ImgResInfo* m_background = nullptr;
    std::unique_ptr<MAirBladder> m_balloon;
    MShadow m_shadow;
    int m_balloonKey = 0;
};

// Makes a window layered for its constant alpha or, with an opaque alpha, for its colour key
// (0xFFFFFF meaning none).
void ApplyBackTranslucent(MWindow& window, tarn::COLORREF key, int alpha);

} // namespace TarnUI
