#include "tarnui/core/MPanel.h"

#include "tarnui/core/ControlFactory.h"
#include "tarnui/core/PaintManager.h"

namespace TarnUI {

using namespace tarn;

MPanel::MPanel(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MControlFont(parent, id, rect, text, visible, enabled)
{
}

MControl* MPanel::CreateControl(unsigned kind, MObject* parent, const wchar_t* className, unsigned id, CRect rect,
                                const wchar_t* text, int visible, int enabled)
{
    MControl* control = ConstructControl(FactoryLevel::Panel, className, {parent, id, rect, text, visible, enabled});
    if (!control)
        return nullptr;
    if (m_manager)
        control->SetManager(m_manager);
    AddChild(kind, control);
    return control;
}

MControl* MPanel::CreateArea(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text, int visible,
                             int enabled)
{
    return CreateControl(0, this, className, id, rect, text, visible, enabled);
}

MControl* MPanel::CreateControl(const wchar_t* className, unsigned id, CRect rect, const wchar_t* text, int visible,
                                int enabled)
{
    return CreateControl(1, this, className, id, rect, text, visible, enabled);
}

int MPanel::OnControlKeyUp(unsigned, unsigned, unsigned)
{
    return 0;
}

void MPanel::InitControl(PaintManager* manager)
{
    for (MControl* c : GetAreaControls())
        c->SetManager(manager);
    for (MControl* c : GetControls())
        c->SetManager(manager);
}

void MPanel::DrawControl(HDC&, CRect) {}

LRESULT MPanel::OnMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    return m_parent ? m_parent->OnBaseMessage(id, msg, wparam, lparam) : 0;
}

LRESULT MPanel::OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam)
{
    return OnMessage(id, msg, wparam, lparam);
}

int MPanel::OnControlUpdate(CRect rect, int rebuild, MControl* control)
{
    if (rebuild && control)
        control->SetUpdate(0, 0);
    CRect region = rect;
    bool passed = false;
    auto widen = [&](const std::vector<MControl*>& list) {
        for (MControl* c : list) {
            if (c == control) {
                passed = true;
                continue;
            }
            CRect meet;
            if (passed && c->IsVisible() && meet.IntersectRect(c->GetRect(), rect)) {
                c->SetUpdate(0, 0);
                region.UnionRect(region, c->GetRect());
            }
        }
    };
    {
        std::lock_guard lock(m_areaLock);
        widen(m_areas);
    }
    {
        std::lock_guard lock(m_childLock);
        widen(m_children);
    }
    const CPoint offset = GetScrollOffset();
    region.OffsetRect(-offset.x, -offset.y);
    region.UnionRect(region, m_rect);
    RECT r(region.left, region.top, region.right, region.bottom);
    InvalidateRect(&r, 0);
    return 0;
}

} // namespace TarnUI
