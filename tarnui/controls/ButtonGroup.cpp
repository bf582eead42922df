/*
 * Collects the other controls of class `className` that share `self`'s parent object, taking
 * candidates from the parent panel's children when the parent is a control, otherwise from the
 * manager's whole control list.
 */
#include "ButtonGroup.h"

#include "tarnui/core/PaintManager.h"

namespace TarnUI {

std::vector<MControl*> GroupSiblings(MControl* self, const wchar_t* className)
{
    MObject* parent = self->GetParantObject();
    std::vector<MControl*> all;
    if (auto* panel = dynamic_cast<MControl*>(parent))
        all = panel->GetControls();
    else if (PaintManager* manager = self->GetManager())
        all = manager->GetControls();
    std::vector<MControl*> out;
    for (MControl* c : all) {
        if (c != self && c->GetParantObject() == parent && c->IsClass(className))
            out.push_back(c);
    }
    return out;
}

} // namespace TarnUI
