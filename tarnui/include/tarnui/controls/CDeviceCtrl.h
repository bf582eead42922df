#pragma once

#include "tarnui/core/MControlFont.h"

#include <mutex>
#include <vector>

namespace TarnUI {

// One keyboard model of the device list. State 0 hidden, 1 connected, 2 known but not connected.
struct DeviceItem {
    CString name;
    int first = 0;
    int second = 0;
    int type = 0;
    int state = 0;
    bool known = false;
    CRect row; // relative to the control, set while drawing
};

// The home page's device list: connected models first on the highlighted frame of the picture,
// known ones below them greyed; nothing at all while none is connected. A press on a row makes
// it current and reports code 1 (wparam = its index in the list).
class TARN_API CDeviceCtrl : public MControlFont {
public:
    static constexpr int kRowHeight = 38;

    CDeviceCtrl(MObject* parent, unsigned id, CRect rect, int visible = 1, int enabled = 1);

    const wchar_t* GetClassNameW() const override { return L"CDeviceCtrl"; }

    // State 2 when known, else 0; no repaint.
    void AddDevice(const CString& name, int first, int second, int type, bool known);
    // The first item of that type takes the state and, unless it is 0, becomes current.
    void SetDeviceState(int type, int state);
    void ResetAllState();
    void ClearList();
    // 0 without a current or any connected item.
    int GetCurDeviceType();
    int GetConnectCount() const { return m_connected; }
    int GetHoverIndex() const { return m_hover; }
    int GetCurIndex() const { return m_current; }
    void SetRowPitch(int pitch) { m_pitch = pitch; }
    // The row of an item as last drawn, relative to the control; empty when not drawn.
    CRect GetItemRect(int index);

    void DrawControl(HDC& dc, CRect clip) override;
    int OnControlMouseMove(unsigned flags, CPoint point) override;
    int OnControlLButtonDown(unsigned flags, CPoint point) override;

private:
    // Lays the rows out (connected first, then known), under the lock.
    void LayRows();
    int ItemAt(CPoint point);

    std::recursive_mutex m_lock;
    std::vector<DeviceItem> m_items;
    int m_connected = 0;
    int m_hover = -1;
    int m_current = -1;
    int m_pitch = 50;
};

} // namespace TarnUI
