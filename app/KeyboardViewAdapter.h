#pragma once

#include "catalogue/LayoutViews.h"
#include "keys/KeyboardKeysView.h"
#include "lighting/LightKeyboardView.h"

namespace TarnUI {
class KeyboardCtrl;
}

namespace corvane {

// One keyboard view as the layout loader, key assignment, the lighting page and the live
// frames see it. The main window makes one per KeyboardCtrl it creates (ids 67, 72 and 243)
// and hands it to whichever of them drive that view. Live-frame calls come from the worker.
class KeyboardViewAdapter : public LayoutKeyboardView, public KeyboardKeysView, public LightKeyboardView {
public:
    explicit KeyboardViewAdapter(TarnUI::KeyboardCtrl& view) : m_view(view) {}

    TarnUI::KeyboardCtrl& Control() { return m_view; }

    // LayoutKeyboardView
    void ClearItem() override;
    void SetRect(int left, int top, int right, int bottom) override;
    void SetKeyboardImage(const tarn::CString& path) override;
    void SetWidthAndHeight(int width, int height) override;
    void AddKeyItem(const tarn::CString& name, const tarn::CString& desc, int code, const tarn::CRect& rect,
                    const tarn::CString& icon) override;

    // KeyboardKeysView
    int GetSelectedKey() override;
    void ClearSelection() override;
    void SetKeyCheck(int key_code, int check) override;
    void ResetAllItemCheck(int check) override;
    void ResetTipKey() override;
    void SetTipKey(int key_code, const tarn::CString& title, const tarn::CString& text) override;
    void Redraw() override;

    // LightKeyboardView
    void SetKeyboardCtrlMode(int mode) override;
    void SetLightSpeed(int speed) override;
    void SetLightModeColor(int white, uint32_t colour) override;
    void SetCustomColor(uint32_t colour) override;
    void EnableFrameSelect(bool enable) override;

    // LiveFrameView
    void SetKeyColor(int key_code, uint32_t colour) override;
    void Repaint() override;
    std::vector<KeyColour> GetKeyItems() override;

private:
    TarnUI::KeyboardCtrl& m_view;
};

} // namespace corvane
