/*
 * Stands in for desktop services with in-memory state: tray icons keyed by window and id, a
 * clipboard, keyboard capture and raw key watches, published instance windows, and scripted
 * answers for file dialogs and menus. The clipboard, capture and watch objects share one Shared
 * block with the desktop through shared_ptr, guarded by its mutex, so they can outlive or be
 * dropped apart from each other. Key turns one key event into a RawKey for each watch and a
 * CapturedKey for the capture. Scripted menu choices become backend steps that click the chosen
 * item through InputRouter.
 */
#include "tarnui/platform/headless/HeadlessDesktop.h"

#include "tarnui/platform/Clock.h"
#include "tarnui/platform/InputRouter.h"
#include "tarnui/platform/WinConst.h"
#include "tarnui/platform/WinUser.h"
#include "tarnui/platform/menu/MenuTracker.h"

#include <algorithm>

namespace tarn {

// clipboardOwner points at the MemoryClipboard that last set text, or is null after
// SetClipboardText or its Release. served records that PasteText has read the text since it was
// set.
struct HeadlessDesktop::Shared {
    std::mutex mutex;
    std::optional<std::wstring> clipboard;
    const void* clipboardOwner = nullptr;
    bool served = false;
    // While set, StartCapture refuses to start.
    bool grabHeldElsewhere = false;
    KeyboardCapture::Callback* capture = nullptr;
    std::vector<RawKeyWatch::Callback*> watches;
    // Follows Alt presses and releases in Key, and marks the keys that follow as system keys.
    bool altDown = false;
};

namespace {

using Shared = HeadlessDesktop::Shared;

class MemoryClipboard final : public Clipboard::State {
public:
    explicit MemoryClipboard(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}
    ~MemoryClipboard() override { Release(); }

    bool SetText(std::wstring_view text) override
    {
        std::lock_guard lock(m_shared->mutex);
        // Setting text takes ownership and clears served, so WaitServed stays false until
        // PasteText reads this text.
        m_shared->clipboard = std::wstring(text);
        m_shared->clipboardOwner = this;
        m_shared->served = false;
        return true;
    }
    bool WaitServed(uint32_t) override
    {
        std::lock_guard lock(m_shared->mutex);
        // Does not block: the timeout is ignored. It answers whether this owner's text has been
        // pasted.
        return m_shared->clipboardOwner == this && m_shared->served;
    }
    void Release() override
    {
        std::lock_guard lock(m_shared->mutex);
        // Our text leaves with us, as it does when an X client gives the selection up.
        if (m_shared->clipboardOwner == this) {
            m_shared->clipboard.reset();
            m_shared->clipboardOwner = nullptr;
        }
    }
    bool Owned() const override
    {
        std::lock_guard lock(m_shared->mutex);
        return m_shared->clipboardOwner == this;
    }
    std::optional<std::wstring> ReadText(uint32_t) const override
    {
        std::lock_guard lock(m_shared->mutex);
        // Reads the current text, whoever owns it, without marking it served.
        return m_shared->clipboard;
    }

private:
    std::shared_ptr<Shared> m_shared;
};

class MemoryCapture final : public KeyboardCapture::State {
public:
    MemoryCapture(std::shared_ptr<Shared> shared, KeyboardCapture::Callback callback)
        : m_shared(std::move(shared)), m_callback(std::move(callback))
    {
        // Assigned without the lock, because StartCapture calls this constructor while already
        // holding it.
        m_shared->capture = &m_callback;
    }
    ~MemoryCapture() override
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->capture = nullptr;
    }

private:
    std::shared_ptr<Shared> m_shared;
    KeyboardCapture::Callback m_callback;
};

class MemoryRawWatch final : public RawKeyWatch::State {
public:
    MemoryRawWatch(std::shared_ptr<Shared> shared, RawKeyWatch::Callback callback)
        : m_shared(std::move(shared)), m_callback(std::move(callback))
    {
        // Added without the lock, because StartRawWatch constructs this while holding it.
        m_shared->watches.push_back(&m_callback);
    }
    ~MemoryRawWatch() override
    {
        std::lock_guard lock(m_shared->mutex);
        // Removing the pointer under the lock lets Key skip a watch destroyed during a callback.
        std::erase(m_shared->watches, &m_callback);
    }

private:
    std::shared_ptr<Shared> m_shared;
    RawKeyWatch::Callback m_callback;
};

// The hook reports sided modifiers: the right Shift by its scan code, the right Ctrl and Alt
// as extended keys.
DWORD SidedOf(UINT vk, UINT scanCode, bool extended)
{
    // Other keys pass through unchanged. For example, VK_CONTROL with extended set becomes
    // VK_RCONTROL.
    switch (vk) {
    case VK_SHIFT: return scanCode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return extended ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return extended ? VK_RMENU : VK_LMENU;
    default: return vk;
    }
}


} // namespace

HeadlessDesktop::HeadlessDesktop(HeadlessBackend& backend)
    : m_backend(backend), m_shared(std::make_shared<Shared>())
{
}

BOOL HeadlessDesktop::NotifyIcon(DWORD message, const NOTIFYICONDATAW& data)
{
    // Icons are keyed by owner window and id. NIM_ADD fails for a duplicate or while no tray runs;
    // NIM_MODIFY and NIM_DELETE fail for an unknown key.
    const auto key = std::make_pair(data.hWnd, data.uID);
    auto it = m_icons.find(key);
    switch (message) {
    case NIM_ADD:
        if (it != m_icons.end() || !m_trayRunning)
            return FALSE;
        it = m_icons.emplace(key, Icon{}).first;
        break;
    case NIM_MODIFY:
        if (it == m_icons.end())
            return FALSE;
        break;
    case NIM_DELETE:
        if (it == m_icons.end())
            return FALSE;
        m_icons.erase(it);
        return TRUE;
    default:
        return FALSE;
    }
    // After an add or modify, only the fields named in uFlags change. The tip is copied up to its
    // first nul, or the whole array if there is none.
    if (data.uFlags & NIF_MESSAGE)
        it->second.callback = data.uCallbackMessage;
    if (data.uFlags & NIF_ICON)
        it->second.icon = data.hIcon;
    if (data.uFlags & NIF_TIP)
        it->second.tip.assign(data.szTip, std::find(std::begin(data.szTip), std::end(data.szTip), L'\0'));
    return TRUE;
}

BOOL HeadlessDesktop::IconDocked(HWND hwnd, UINT id)
{
    // An icon kept while the tray is down does not count as docked.
    return m_trayRunning && m_icons.count({hwnd, id}) ? TRUE : FALSE;
}

std::vector<HeadlessHost::TrayIcon> HeadlessDesktop::TrayIcons() const
{
    std::vector<HeadlessHost::TrayIcon> out;
    if (!m_trayRunning)
        return out;
    for (const auto& [key, icon] : m_icons)
        out.push_back({key.first, key.second, icon.callback, icon.icon, icon.tip});
    return out;
}

void HeadlessDesktop::SetTrayRunning(bool running)
{
    // Icons vanish with the tray and dock again when it comes back, as on X11.
    m_trayRunning = running;
}

std::optional<POINT> HeadlessDesktop::TrayPoint(HWND owner, UINT id) const
{
    const auto it = m_icons.find({owner, id});
    const auto monitors = m_backend.Monitors();
    if (!m_trayRunning || it == m_icons.end() || monitors.empty())
        return std::nullopt;
    // The tray sits at the right end of the primary monitor's panel, one slot per icon.
    const MonitorDesc& m = monitors.front();
    // The slot is the icon's position in m_icons' iteration order.
    const auto slot = static_cast<int>(std::distance(m_icons.begin(), it));
    const int panel = m.rect.bottom - m.work.bottom;
    // With the default monitor the panel is 40 rows, so y = 1040 + 20 = 1060, slot 0 sits at x =
    // 1904 and slot 1 at 1880. Without a panel, the point is 12 rows above the bottom.
    const int y = panel > 0 ? m.work.bottom + panel / 2 : m.rect.bottom - 12;
    return POINT(m.rect.right - 16 - 24 * slot, y);
}

std::unique_ptr<Clipboard::State> HeadlessDesktop::OpenClipboard(const char*)
{
    // Each call makes a separate owner; the name argument is not used.
    return std::make_unique<MemoryClipboard>(m_shared);
}

void HeadlessDesktop::SetClipboardText(std::wstring text)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->clipboard = std::move(text);
    // Text set here has no owner, so no MemoryClipboard reports Owned for it and no Release clears
    // it.
    m_shared->clipboardOwner = nullptr;
}

std::optional<std::wstring> HeadlessDesktop::PasteText()
{
    std::lock_guard lock(m_shared->mutex);
    // A paste marks the text served only when there is text.
    if (m_shared->clipboard)
        m_shared->served = true;
    return m_shared->clipboard;
}

std::unique_ptr<KeyboardCapture::State> HeadlessDesktop::StartCapture(KeyboardCapture::Callback callback)
{
    std::lock_guard lock(m_shared->mutex);
    // Only one capture at a time: null comes back while one is active or while the grab is held
    // elsewhere.
    if (m_shared->capture || m_shared->grabHeldElsewhere)
        return nullptr;
    return std::make_unique<MemoryCapture>(m_shared, std::move(callback));
}

std::unique_ptr<RawKeyWatch::State> HeadlessDesktop::StartRawWatch(RawKeyWatch::Callback callback)
{
    std::lock_guard lock(m_shared->mutex);
    return std::make_unique<MemoryRawWatch>(m_shared, std::move(callback));
}

void HeadlessDesktop::SetGrabHeldElsewhere(bool held)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->grabHeldElsewhere = held;
}

bool HeadlessDesktop::Capturing() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->capture != nullptr;
}

bool HeadlessDesktop::Key(UINT vk, UINT scanCode, bool extended, bool down)
{
    // Alt state is updated before the watches and the capture see the key, so an Alt press is
    // itself flagged as alt-down.
    const DWORD sided = SidedOf(vk, scanCode, extended);
    const bool isAlt = sided == VK_LMENU || sided == VK_RMENU;
    std::vector<RawKeyWatch::Callback*> watches;
    bool alt = false;
    {
        std::lock_guard lock(m_shared->mutex);
        if (isAlt)
            m_shared->altDown = down;
        alt = m_shared->altDown;
        // The list is copied so the callbacks run without the lock; each one is rechecked just
        // before its call.
        watches = m_shared->watches;
    }
    // Called without the lock: a callback may stop its own watch.
    const RawKey raw{GenericModifier(sided), scanCode, down ? WM_KEYDOWN : WM_KEYUP};
    for (RawKeyWatch::Callback* watch : watches) {
        std::unique_lock lock(m_shared->mutex);
        if (std::find(m_shared->watches.begin(), m_shared->watches.end(), watch) == m_shared->watches.end())
            continue;
        lock.unlock();
        (*watch)(raw);
    }
    const bool sys = alt || sided == VK_F10;
    CapturedKey k;
    k.vkCode = sided;
    k.scanCode = scanCode;
    // For example, a right Alt release (VK_MENU, extended) becomes VK_RMENU with altDown now
    // false, flags 0x01 | 0x80 = 0x81 and WM_SYSKEYUP. F10 pressed without Alt gives WM_SYSKEYDOWN
    // with flags 0.
    k.flags = (extended ? 0x01u : 0u) | (alt ? 0x20u : 0u) | (down ? 0u : 0x80u);
    k.message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys || isAlt ? WM_SYSKEYUP : WM_KEYUP);
    // Milliseconds from the current Clock, truncated to 32 bits.
    k.time = static_cast<DWORD>(Clock::Current().NowMs());
    return HookKey(k);
}

bool HeadlessDesktop::HookKey(const CapturedKey& key)
{
    KeyboardCapture::Callback* capture = nullptr;
    {
        std::lock_guard lock(m_shared->mutex);
        capture = m_shared->capture;
    }
    // Returns whether a capture received the key; the callback runs outside the lock.
    if (!capture)
        return false;
    (*capture)(key);
    return true;
}

// A later publish under the same name replaces the earlier window.
void HeadlessDesktop::PublishInstance(HWND hwnd, const std::wstring& name) { m_instances[name] = hwnd; }

uint64_t HeadlessDesktop::FindInstance(const std::wstring& name, const char*)
{
    const auto it = m_instances.find(name);
    // An instance counts only while its window exists and still carries a property named after the
    // instance. The handle comes back as a number, with 0 meaning none.
    if (it == m_instances.end() || !IsWindow(it->second) || !GetPropW(it->second, name.c_str()))
        return 0;
    return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(it->second));
}

bool HeadlessDesktop::BringInstanceForward(const std::wstring& name, const char* displayName)
{
    if (!FindInstance(name, displayName))
        return false;
    ComeForward(m_instances[name]);
    return true;
}

bool HeadlessDesktop::PostInstance(const std::wstring& name, UINT msg, uint32_t wParam, uint32_t lParam,
                                   const char* displayName)
{
    if (!FindInstance(name, displayName))
        return false;
    // Sent as far as the display goes; the receiving side drops what is outside the private range.
    PostFromInstance(m_instances[name], msg, wParam, lParam);
    return true;
}

std::optional<FileDialogOutcome> HeadlessDesktop::FileDialog(const FileDialogRequest& request, std::wstring& chosen)
{
    // Every request is recorded for FileDialogsShown, whether or not it is answered.
    m_fileDialogs.push_back(request);
    // Unscripted, the caller falls back to its own dialog, which a test can drive.
    if (m_fileAnswers.empty())
        return FileDialogOutcome::NotAvailable;
    auto answer = std::move(m_fileAnswers.front());
    m_fileAnswers.pop_front();
    // An empty answer in the queue scripts a cancel.
    if (!answer)
        return FileDialogOutcome::Cancelled;
    chosen = std::move(*answer);
    return FileDialogOutcome::Chosen;
}

// Answers are used in the order given, one per dialog.
void HeadlessDesktop::AnswerFileDialog(std::optional<std::wstring> path) { m_fileAnswers.push_back(std::move(path)); }
std::vector<FileDialogRequest> HeadlessDesktop::FileDialogsShown() const { return m_fileDialogs; }

void HeadlessDesktop::ChooseFromNextMenu(UINT_PTR command) { m_menuChoices.push_back(command); }

void HeadlessDesktop::MenuShown()
{
    // Without a queued choice, nothing is scheduled.
    if (m_menuChoices.empty())
        return;
    const UINT_PTR command = m_menuChoices.front();
    m_menuChoices.pop_front();
    // Taken once the menu's loop waits, through the same input a user's click makes.
    m_backend.Schedule(Clock::Current().NowMs(), [command] {
        // Command 0, or a command with no item rectangle, dismisses the menu through a focus loss.
        // Otherwise the pointer moves to the centre of the item and the left button is pressed and
        // released there.
        const auto rect = command ? MenuTracker::CommandRect(command) : std::nullopt;
        if (!rect) {
            InputRouter::FocusOut();
            return;
        }
        InputRouter::PointerMoved(POINT((rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2));
        InputRouter::Button(VK_LBUTTON, true);
        InputRouter::Button(VK_LBUTTON, false);
    });
}

} // namespace tarn
