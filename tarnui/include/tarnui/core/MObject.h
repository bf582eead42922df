#pragma once

#include "tarnui/platform/CRect.h"
#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinTypes.h"

namespace TarnUI {

using tarn::CPoint;
using tarn::CRect;
using tarn::CSize;
using tarn::LPARAM;
using tarn::LRESULT;
using tarn::WPARAM;

class MControl;

// Anything that can own controls: receives their notifications and their repaint requests.
class TARN_API MObject {
public:
    virtual ~MObject() = default;
    // Exact, case-sensitive comparison with GetClassNameW().
    virtual bool IsClass(const wchar_t* name);
    virtual const wchar_t* GetClassNameW() const { return nullptr; }
    virtual const wchar_t* GetObjectClass() { return nullptr; }
    virtual const wchar_t* BaseObjectClassName() { return nullptr; }
    // A notification from the child control `id`.
    virtual LRESULT OnBaseMessage(unsigned id, unsigned msg, WPARAM wparam, LPARAM lparam);
    // A repaint request from `control`; `rebuild` asks for its cached picture to be redrawn.
    virtual int OnControlUpdate(CRect rect, int rebuild, MControl* control);
};

} // namespace TarnUI
