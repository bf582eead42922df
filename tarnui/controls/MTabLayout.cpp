/*
 * A panel that counts a point as inside itself only where one of its visible children is. A point
 * over its empty background is reported as outside, even though it lies within the panel's
 * rectangle.
 */
#include "tarnui/controls/MTabLayout.h"

#include <algorithm>

namespace TarnUI {

MTabLayout::MTabLayout(MObject* parent, unsigned id, CRect rect, int visible, int enabled)
    : MPanel(parent, id, rect, L"", visible, enabled)
{
}

bool MTabLayout::PtInRect(CPoint point)
{
    return MPanel::PtInRect(point) && OnCheckMouseResponse(0, point);
}

int MTabLayout::OnCheckMouseResponse(unsigned, CPoint point)
{
    // Takes a copy of the child list, then answers 1 as soon as any visible child contains the
    // point. With no children the answer is 0.
    const std::vector<MControl*> children = GetControls();
    return std::any_of(children.begin(), children.end(),
                       [&](MControl* c) { return c->IsVisible() && c->PtInRect(point); })
               ? 1
               : 0;
}

} // namespace TarnUI
