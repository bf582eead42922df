#pragma once

#include "tarnui/platform/DesktopServices.h"
#include "tarnui/platform/FileDialog.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/headless/HeadlessBackend.h"

#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace tarn {

// The desktop services of the in-memory backend, driven by HeadlessHost: a tray that records
// its icons, a clipboard in memory, keyboard capture and raw key watches fed by the host's
// keys, instance windows found by name in this process, and scripted dialog and menu answers.
class HeadlessDesktop final : public DesktopServices {
public:
    explicit HeadlessDesktop(HeadlessBackend& backend);

    BOOL NotifyIcon(DWORD message, const NOTIFYICONDATAW& data) override;
    BOOL IconDocked(HWND hwnd, UINT id) override;
    std::unique_ptr<Clipboard::State> OpenClipboard(const char* displayName) override;
    std::unique_ptr<KeyboardCapture::State> StartCapture(KeyboardCapture::Callback callback) override;
    std::unique_ptr<RawKeyWatch::State> StartRawWatch(RawKeyWatch::Callback callback) override;
    void PublishInstance(HWND hwnd, const std::wstring& name) override;
    uint64_t FindInstance(const std::wstring& name, const char* displayName) override;
    bool BringInstanceForward(const std::wstring& name, const char* displayName) override;
    bool PostInstance(const std::wstring& name, UINT msg, uint32_t wParam, uint32_t lParam,
                      const char* displayName) override;
    std::optional<FileDialogOutcome> FileDialog(const FileDialogRequest& request, std::wstring& chosen) override;
    void MenuShown() override;

    // The host's side of each service.
    std::vector<HeadlessHost::TrayIcon> TrayIcons() const;
    void SetTrayRunning(bool running);
    std::optional<POINT> TrayPoint(HWND owner, UINT id) const;

    void SetClipboardText(std::wstring text);
    std::optional<std::wstring> PasteText();

    void SetGrabHeldElsewhere(bool held);
    bool Capturing() const;
    // A key as the desktop sees it: raw watches always, the capture when one runs. True when
    // the capture took it, so no window of ours gets it.
    bool Key(UINT vk, UINT scanCode, bool extended, bool down);
    bool HookKey(const CapturedKey& key);

    void AnswerFileDialog(std::optional<std::wstring> path);
    std::vector<FileDialogRequest> FileDialogsShown() const;
    void ChooseFromNextMenu(UINT_PTR command);

    // The shared pieces of the in-memory services, reached from the states they hand out.
    struct Shared;

private:
    struct Icon {
        UINT callback = 0;
        HICON icon = nullptr;
        std::wstring tip;
    };

    HeadlessBackend& m_backend;
    std::shared_ptr<Shared> m_shared;
    bool m_trayRunning = true;
    std::map<std::pair<HWND, UINT>, Icon> m_icons;
    std::map<std::wstring, HWND> m_instances;
    std::deque<std::optional<std::wstring>> m_fileAnswers;
    std::vector<FileDialogRequest> m_fileDialogs;
    std::deque<UINT_PTR> m_menuChoices;
};

} // namespace tarn
