#pragma once

#include "tarnui/core/MPanel.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace TarnUI {

class CKeyboardTips;
class KeyRings;

// One key of the keyboard view. Its rect is in picture coordinates.
struct TARN_API KEY_INFO {
    int index = 0;
    unsigned code = 0;
    CString name;
    CString description;
    CString tipTitle;
    CString tipText;
    CRect rect;
    int checked = 0;
    tarn::COLORREF colour = 0x00E1FF;
    std::shared_ptr<tarn::gp::Image> icon;
    int iconWidth = 0;
    int iconHeight = 0;
};

// The keyboard picture with one item per key over it: highlights hovered, selected and checked
// keys, outlines keys in their colours, plays an intensity animation and lets the user colour
// or mark keys with clicks and a dragged frame. Reports clicks to its parent: 2 (left release,
// selected index and code), 5 (right release, key under the mouse), 24 (a frame selection ended).
// The owner's calls, live frames from other threads and drawing share the key lock.
class TARN_API KeyboardCtrl : public MPanel {
public:
    enum Mode : int { None = 100, Custom = 101, Light = 102, UserLight = 103, Music = 104 };
    static constexpr tarn::COLORREF kAddedColour = 0x00E1FF;

    KeyboardCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1);
    ~KeyboardCtrl() override;

    const wchar_t* GetClassNameW() const override { return L"KeyboardCtrl"; }
    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    void SetControlRect(CRect rect) override;
    int OnControlTimer() override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;
    int OnControlLButtonUp(unsigned flags, CPoint point) override;
    int OnControlRButtonDown(unsigned flags, CPoint point) override;
    int OnControlRButtonUp(unsigned flags, CPoint point) override;

    // Layout.
    void SetKeyboardImage(const CString& file);
    void SetWidthAndHeight(int width, int height);
    // Answers the new item's position in the list; its index keeps counting across ClearItem.
    int AddKeyItem(const wchar_t* name, const wchar_t* description, unsigned code, CRect rect,
                   const CString& iconFile);
    void ClearItem();
    // Copies of the items (without their icons), taken under the key lock.
    [[nodiscard]] std::vector<KEY_INFO> GetKeyItems();
    [[nodiscard]] int GetKeyCount();
    // Calls fn(code, colour) for every key in list order under the key lock; fn must not call
    // back into the view. The live path reads colours this way without copying the items.
    template <class Fn>
    void ForEachKeyColour(Fn&& fn)
    {
        std::lock_guard lock(m_keyLock);
        for (const auto& k : m_keys)
            fn(k->code, k->colour);
    }

    void SetKeyboardCtrlMode(int mode);
    int GetKeyboardCtrlMode() const { return m_mode; }
    void SetSelectItem(int index) { m_selected = index; }
    int GetSelectItem() const { return m_selected; }
    int GetHoverItem() const { return m_hover; }
    [[nodiscard]] int GetCheckItemCount();
    void SetKeyCheck(unsigned code, int checked);
    void ResetAllItemCheck() { ResetAllItemCheck(0); }
    void ResetAllItemCheck(int checked);
    void SetKeyColor(unsigned code, tarn::COLORREF colour);
    [[nodiscard]] tarn::COLORREF GetKeyColor(unsigned code);
    void ResetAllItemsColor(tarn::COLORREF colour);
    void SetAllSelectColor(tarn::COLORREF colour);
    void SetLightModeColor(int white, tarn::COLORREF colour);
    void SetCustomColor(tarn::COLORREF colour) { m_customColour = colour; }
    void SetMusicBrightness(int brightness);
    void SetLightModeData(const unsigned char* data, int length);
    void SetLightSpeed(int speed);
    int GetTicksPerFrame() const { return m_ticksPerFrame; }
    int GetCurrentFrame();
    int GetFrameCount();
    void SetKeyDesc(unsigned code, const CString& text);
    void SetTipKey(unsigned code, const CString& title, const CString& text);
    void ResetTipKey();
    void EnableFrameSelect(int enable) { m_frameSelect = enable ? 1 : 0; }
    void EnableKBTips(bool enable) { m_tipsEnabled = enable; }
    // Shows the tip box above `keyRect` (window client coordinates) with the key's description
    // and tip, or hides it. Nothing while tips are off. Call it without holding the key lock.
    void SetTips(const KEY_INFO* key, CRect keyRect, bool show);
    CKeyboardTips* GetTipWindow() const { return m_tips.get(); }
    unsigned GetCurrentKeyValue() const { return m_currentKey; }
    // A picture rect shifted by the picture offset (control-relative).
    [[nodiscard]] CRect GetRealRect(CRect rect) const;
    CPoint GetPictureOffset() const { return {m_offsetX, m_offsetY}; }
    bool HasPicture() const { return m_picture != nullptr; }

    // A repaint request; callable from any thread, never under the key lock. While the cache
    // holds the outlines of a colour mode (User light, Music) and only key colours changed, just
    // the changed keys are redrawn and shown; anything else rebuilds the cache.
    void Repaint();

private:
    KEY_INFO* FindKey(unsigned code); // key lock held
    CRect HitRect(const KEY_INFO& key) const;
    int KeyAt(CPoint point); // key lock held; list position or -1
    void Centre();
    // Every key, or only the checked ones and the selected one, gets the colour.
    void ColourKeys(tarn::COLORREF colour, bool markedOnly);
    void ClearFrame();
    bool FrameSelectMove(CPoint point);
    void DrawKeys(tarn::gp::Graphics& g);
    void DrawOutline(tarn::gp::Graphics& g, CRect rect, tarn::gp::Color colour);
    // The colour modes draw their outlines through m_rings (key lock taken inside).
    void DrawColourKeys(int mode);
    void DrawChangedKeys(CRect clip);
    // Key lock held: whether the cache holds the outlines of the current colour mode and layout.
    bool ColourCacheCurrent() const;
    // Key lock held: the cache area of the keys whose colour changed since drawn; false when one
    // of them shares pixels with another key, which needs a rebuild.
    bool ChangedArea(CRect* area) const;
    void ShowCache(HDC& dc, CRect clip);

    std::vector<std::unique_ptr<KEY_INFO>> m_keys;
    std::recursive_mutex m_keyLock;
    std::atomic<unsigned> m_currentKey = 0;
    std::atomic<tarn::COLORREF> m_customColour = 255;
    std::atomic<bool> m_tipsEnabled = false;
    int m_itemCount = 0;
    std::atomic<int> m_hover = -1;
    std::atomic<int> m_selected = -1;
    std::unique_ptr<tarn::gp::Image> m_picture;
    std::atomic<int> m_mode = None;
    int m_offsetX = 6;
    int m_offsetY = 6;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    float m_scale = 1.0f;
    std::vector<unsigned char> m_animation;
    int m_frame = 0;
    int m_frameCount = 0;
    std::atomic<int> m_musicBrightness = 255;
    int m_tickCount = 0;
    std::atomic<int> m_ticksPerFrame = 0;
    std::atomic<int> m_frameSelect = 0;
    int m_frameDragging = 0;
    CPoint m_frameStart;
    CPoint m_frameCurrent;
    bool m_frameStarted = false;
    // Set by the first multimedia-timer tick: the animation repaints, so hover and selection
    // changes need not.
    std::atomic<bool> m_timerDriven = false;
    std::unique_ptr<CKeyboardTips> m_tips;
    // Guarded by the key lock: the outlines in the cache and the colours they were drawn in.
    std::unique_ptr<KeyRings> m_rings;
    std::vector<tarn::COLORREF> m_drawnColours;
    std::vector<CRect> m_ringRects;
    int m_ringMode = 0; // the colour mode the cache's outlines show; 0 for none
    unsigned m_ringLayout = 0;
    // Counts changes of the picture, the keys and their placement.
    std::atomic<unsigned> m_layout = 0;
};

} // namespace TarnUI
