/*
 * Owns the process's window table, the per-thread message queues, the multimedia timer owners and
 * the active backend. A handle packs its slot index plus one into its low 32 bits and the slot's
 * generation into the high 32, so Find rejects a handle once its window is released and the slot
 * reused. Queues are created lazily for each thread, registered weakly and unregistered when the
 * thread ends. The geometry helpers climb parent links, since each rectangle is in its parent's
 * client coordinates.
 */
#include "WindowCore.h"

#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/edit/EditWindow.h"
#include "tarnui/platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <sys/syscall.h>
#include <unistd.h>

namespace tarn {

namespace {

constexpr uint64_t IndexMask = 0xFFFFFFFFull;

HWND Encode(uint32_t index, uint32_t generation)
{
    // Example: index 0 and generation 1 give 0x100000001; the plus one means no handle has a zero
    // low half.
    return reinterpret_cast<HWND>(static_cast<uintptr_t>((static_cast<uint64_t>(generation) << 32) | (index + 1ull)));
}

// Ends the thread's queue with the thread: senders waiting on it are released.
struct QueueHolder {
    std::shared_ptr<MessageQueue> queue;
    // Runs at thread exit: the mapping is removed first, then waiting senders are failed rather
    // than left blocked.
    ~QueueHolder()
    {
        if (queue) {
            WindowCore::Get().ForgetQueue(queue->ThreadId());
            queue->FailPendingSent();
        }
    }
};

thread_local QueueHolder t_queue;

} // namespace

WindowCore& WindowCore::Get()
{
    // Never destroyed: thread exits and late static destructors may still reach it.
    static WindowCore* core = new WindowCore();
    return *core;
}

WindowCore::WindowCore() : m_builtin(std::make_unique<HeadlessBackend>())
{
    // The system's own classes exist before anyone asks, so they can be superclassed.
    WNDCLASSEXW edit;
    edit.style = CS_DBLCLKS;
    edit.lpfnWndProc = &EditWindowProc;
    edit.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    edit.lpszClassName = L"Edit";
    DWORD error = 0;
    m_classes.Register(edit, true, error);
}

Window* WindowCore::Find(HWND hwnd)
{
    const auto value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hwnd));
    const auto generation = static_cast<uint32_t>(value >> 32);
    const auto index = value & IndexMask;
    // Example: 0x200000003 is generation 2 in slot 2; a released slot has alive false and a reused
    // one a higher generation, so stale handles give null.
    if (generation == 0 || index == 0 || index > m_slots.size())
        return nullptr;
    Window* w = m_slots[static_cast<size_t>(index - 1)].get();
    return (w->alive && w->generation == generation) ? w : nullptr;
}

Window& WindowCore::Allocate()
{
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(std::make_unique<Window>());
    }
    auto& slot = m_slots[index];
    // Freed indices are reused last-freed first; the generation goes up by one each time, starting
    // at 1 for a new slot.
    const uint32_t generation = slot->generation + 1;
    *slot = Window();
    slot->generation = generation;
    slot->alive = true;
    slot->handle = Encode(index, generation);
    return *slot;
}

void WindowCore::Release(Window& window)
{
    // The window must be one that Allocate issued and still live; its handle's low half less one
    // recovers the slot.
    const auto index = static_cast<uint32_t>((reinterpret_cast<uintptr_t>(window.handle) & IndexMask) - 1);
    const uint32_t generation = window.generation;
    window = Window();
    // The generation survives, so the next window in this slot has a handle never seen before.
    window.generation = generation;
    m_free.push_back(index);
}

Backend& WindowCore::GetBackend()
{
    return m_backend ? *m_backend : *m_builtin;
}

Backend* WindowCore::InstallBackend(Backend* backend)
{
    Backend* previous = m_backend;
    m_backend = backend;
    return previous;
}

std::vector<HWND> WindowCore::AllWindows() const
{
    std::vector<HWND> out;
    for (const auto& w : m_slots) {
        if (w->alive)
            out.push_back(w->handle);
    }
    return out;
}

void WindowCore::CollectTree(HWND hwnd, std::vector<HWND>& out)
{
    Window* w = Find(hwnd);
    if (!w)
        return;
    out.push_back(hwnd);
    // Children come after their parent, depth first in z-order; dead children are dropped by Find.
    const auto children = w->children;
    for (HWND c : children)
        CollectTree(c, out);
}

HWND WindowCore::RootOf(HWND hwnd)
{
    Window* w = Find(hwnd);
    // Only child-style windows climb, so an owned popup is its own root; a dead handle gives null.
    while (w && w->IsChild() && Find(w->parent)) {
        hwnd = w->parent;
        w = Find(hwnd);
    }
    return w ? hwnd : nullptr;
}

bool WindowCore::IsVisibleLocked(HWND hwnd)
{
    for (Window* w = Find(hwnd); w; w = w->IsChild() ? Find(w->parent) : nullptr) {
        if (!(w->style & WS_VISIBLE))
            return false;
    }
    // Every window up the child chain needs WS_VISIBLE; this final Find makes a dead handle
    // invisible, since the loop then never runs.
    return Find(hwnd) != nullptr;
}

POINT WindowCore::ClientOriginLocked(HWND hwnd)
{
    POINT origin;
    // Example: a top-level at (100,50) holding a child at (10,20) gives the child's origin as
    // (110,70) on screen.
    for (Window* w = Find(hwnd); w; w = w->IsChild() ? Find(w->parent) : nullptr)
        origin.Offset(w->rect.left, w->rect.top);
    return origin;
}

RECT WindowCore::ScreenRectLocked(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return RECT();
    return RECT(ClientOriginLocked(hwnd), w->rect.Size());
}

bool WindowCore::IsIconicLocked(HWND hwnd)
{
    Window* root = Find(RootOf(hwnd));
    return root && (root->style & WS_MINIMIZE);
}

RectRegion WindowCore::VisibleRegionLocked(HWND hwnd)
{
    Window* w = Find(hwnd);
    if (!w)
        return RectRegion();
    RectRegion area(RECT(POINT(), w->rect.Size()));
    if (w->region)
        area.Intersect(*w->region);
    if (w->style & WS_CLIPCHILDREN) {
        for (HWND c : w->children) {
            Window* cw = Find(c);
            if (cw && (cw->style & WS_VISIBLE))
                area.Subtract(cw->rect);
        }
    }
    // Walk up: each level's rectangle is in its parent's client coordinates; `offset` takes
    // them to hwnd's.
    POINT offset(-w->rect.left, -w->rect.top);
    for (Window* cur = w; cur->IsChild();) {
        Window* parent = Find(cur->parent);
        if (!parent)
            break;
        if (cur->style & WS_CLIPSIBLINGS) {
            for (HWND s : parent->children) {
                // Siblings before cur in the list are above it in z-order, so the scan stops at
                // cur.
                if (s == cur->handle)
                    break;
                Window* sw = Find(s);
                if (!sw || !(sw->style & WS_VISIBLE))
                    continue;
                RECT above = sw->rect;
                above.OffsetRect(offset.x, offset.y);
                area.Subtract(above);
            }
        }
        RectRegion inParent(RECT(POINT(), parent->rect.Size()));
        if (parent->region)
            inParent.Intersect(*parent->region);
        inParent.Offset(offset.x, offset.y);
        area.Intersect(inParent);
        // Example: a child at (10,20) in a parent at (100,50) starts with offset (-10,-20), which
        // becomes (-110,-70) for the rectangles at the grandparent's level.
        offset.Offset(-parent->rect.left, -parent->rect.top);
        cur = parent;
    }
    return area;
}

HWND WindowCore::WindowAtLocked(POINT screen, HWND skip)
{
    // The first top-level in z-order that holds the point wins, even if none of its children does.
    for (HWND top : m_topLevels) {
        Window* w = Find(top);
        if (!w || top == skip || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || !w->rect.PtInRect(screen))
            continue;
        // Outside its window region a window is not there: the point goes to what lies below.
        if (w->region && !w->region->Contains(CPoint(screen.x - w->rect.left, screen.y - w->rect.top)))
            continue;
        HWND found = top;
        POINT local(screen.x - w->rect.left, screen.y - w->rect.top);
        for (bool descended = true; descended;) {
            descended = false;
            // Each pass descends into the topmost child holding the point, and a disabled one is
            // passed over. Example: top at (100,100) and point (150,130) give local (50,30); a
            // child at (40,20) makes it (10,10).
            for (HWND c : Find(found)->children) {
                Window* cw = Find(c);
                if (!cw || c == skip || !(cw->style & WS_VISIBLE) || (cw->style & WS_DISABLED) || !cw->rect.PtInRect(local))
                    continue;
                if (cw->region && !cw->region->Contains(CPoint(local.x - cw->rect.left, local.y - cw->rect.top)))
                    continue;
                local.Offset(-cw->rect.left, -cw->rect.top);
                found = c;
                descended = true;
                break;
            }
        }
        return found;
    }
    return nullptr;
}

DWORD WindowCore::ThisThreadId()
{
    thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    return id;
}

std::shared_ptr<MessageQueue> WindowCore::ThisQueue()
{
    // t_queue belongs to this thread, so it is created without the lock; only the shared map needs
    // it.
    if (!t_queue.queue) {
        t_queue.queue = std::make_shared<MessageQueue>(ThisThreadId());
        auto lock = Lock();
        m_queues[ThisThreadId()] = t_queue.queue;
    }
    return t_queue.queue;
}

std::shared_ptr<MessageQueue> WindowCore::QueueOf(DWORD threadId)
{
    if (threadId == ThisThreadId())
        return ThisQueue();
    auto lock = Lock();
    auto it = m_queues.find(threadId);
    // The map holds weak pointers: an unknown thread or a queue already gone gives null.
    return it == m_queues.end() ? nullptr : it->second.lock();
}

void WindowCore::ForgetQueue(DWORD threadId)
{
    auto lock = Lock();
    m_queues.erase(threadId);
}

UINT WindowCore::RegisterMultimedia(const std::shared_ptr<MessageQueue>& owner)
{
    auto lock = Lock();
    // Skips 0 and ids still registered, so wrapping past the top never hands out a live id.
    do {
        ++m_lastMultimediaId;
    } while (m_lastMultimediaId == 0 || m_multimedia.count(m_lastMultimediaId));
    m_multimedia[m_lastMultimediaId] = owner;
    return m_lastMultimediaId;
}

std::shared_ptr<MessageQueue> WindowCore::MultimediaOwner(UINT id)
{
    auto lock = Lock();
    auto it = m_multimedia.find(id);
    return it == m_multimedia.end() ? nullptr : it->second.lock();
}

void WindowCore::ForgetMultimedia(UINT id)
{
    auto lock = Lock();
    m_multimedia.erase(id);
}

LRESULT WindowCore::CallProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The procedure is read under the lock and called after it is released, so it can reenter the
    // core; a dead handle answers 0.
    WNDPROC proc = nullptr;
    {
        auto lock = Lock();
        if (Window* w = Find(hwnd))
            proc = w->proc;
    }
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

} // namespace tarn
