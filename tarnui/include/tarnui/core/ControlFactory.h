#pragma once

#include "tarnui/core/MControl.h"

namespace TarnUI {

// What the factories pass to a class's constructor. `enabled` already follows the class's rule
// (always 1 for some classes, always 0 for MText).
struct ControlArgs {
    MObject* parent;
    unsigned id;
    CRect rect;
    const wchar_t* text;
    int visible;
    int enabled;
};

using ControlCreator = MControl* (*)(const ControlArgs& args);

// Where a class name can be created.
enum class FactoryLevel { Window, Panel };

// The constructor behind a known class name (window- or panel-level list), installed by the
// library's control folders as each class is written. Answers the one it replaces; installing
// for a name neither list knows does nothing and answers null.
TARN_API ControlCreator RegisterControlClass(const wchar_t* className, ControlCreator creator);

// True when `className` is in the level's list (in the order the lists are tried).
TARN_API bool IsKnownClass(FactoryLevel level, const wchar_t* className);

// Constructs a control of a known class with a constructor installed; null otherwise.
TARN_API MControl* ConstructControl(FactoryLevel level, const wchar_t* className, ControlArgs args);

} // namespace TarnUI
