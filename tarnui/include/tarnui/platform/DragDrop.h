#pragma once

#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinGdi.h"
#include "tarnui/platform/WinTypes.h"

namespace tarn {

// Dragging a picture between windows of this process: the pointer carries the picture (in a
// translucent window, its centre at the pointer) until the left button goes up over a window
// that takes drops, or Escape ends the drag.

inline constexpr DWORD DROPEFFECT_NONE = 0;
inline constexpr DWORD DROPEFFECT_COPY = 1;
inline constexpr DWORD DROPEFFECT_MOVE = 2;
inline constexpr long DRAGDROP_S_DROP = 0x00040100L;
inline constexpr long DRAGDROP_S_CANCEL = 0x00040101L;

// What a drag carries.
struct DragData {
    HBITMAP picture = nullptr; // may be null: the drag then shows nothing under the pointer
};

// A window's receiver of drops. Each answers the effect it takes (one of `allowed`, or
// DROPEFFECT_NONE to refuse).
class TARN_API DropTarget {
public:
    virtual ~DropTarget() = default;
    virtual DWORD DragOver(const DragData& data, POINT screen, DWORD allowed) = 0;
    virtual void DragLeave() {}
    virtual DWORD Drop(const DragData& data, POINT screen, DWORD allowed) = 0;
};

// Makes `target` (kept by the caller, alive until revoked) take drops on `hwnd`; false for a
// window that is not there or already has a target.
TARN_API BOOL RegisterDragDrop(HWND hwnd, DropTarget* target);
TARN_API BOOL RevokeDragDrop(HWND hwnd);

// Runs the drag on this thread until it ends: DRAGDROP_S_DROP with the target's effect in
// `effect` when a target took it, DRAGDROP_S_CANCEL (effect DROPEFFECT_NONE) for Escape, a
// release over no target or a refusal. Other messages keep flowing meanwhile; a WM_QUIT ends
// the drag and is posted again.
TARN_API long DoDragDrop(const DragData& data, DWORD allowed, DWORD* effect);

} // namespace tarn
