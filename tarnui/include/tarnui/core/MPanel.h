#pragma once

#include "tarnui/core/MControlFont.h"

namespace TarnUI {

// A container control: creates controls by class name inside itself, passes its manager on to
// them and forwards their notifications to its own parent.
class TARN_API MPanel : public MControlFont {
public:
    MPanel(MObject* parent, unsigned id, CRect rect, const wchar_t* text = L"", int visible = 1, int enabled = 1);

    // The panel-level factory: kind 0 adds to the area children, 1 to the children, any other
    // kind returns the control unregistered. Null for an unknown class name.
    virtual MControl* CreateControl(unsigned kind, MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                                    const wchar_t* text, int visible, int enabled);
    MControl* CreateArea(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text = L"",
                         int visible = 1, int enabled = 1);
    MControl* CreateControl(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text = L"",
                            int visible = 1, int enabled = 1);
    virtual int OnControlKeyUp(unsigned key, unsigned repeat, unsigned modifier);

    // The content's scroll offsets; a scrolling panel overrides them.
    virtual CPoint GetScrollOffset() const { return {0, 0}; }

    void InitControl(PaintManager* manager) override;
    void DrawControl(HDC& dc, CRect clip) override;
    LRESULT OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam) override;
    int OnControlUpdate(CRect rect, int rebuild, MControl* control) override;
};

} // namespace TarnUI
