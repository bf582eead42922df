#pragma once

#include "keys/ClipboardText.h"

#include <memory>

namespace tarn {
class Clipboard;
}

namespace corvane {

// The desktop's clipboard for paste-text keys, opened on first use.
class DesktopClipboard : public ClipboardText {
public:
    DesktopClipboard();
    ~DesktopClipboard() override;

    std::optional<tarn::CString> ReadText() override;
    // False when no clipboard can be opened (no display).
    bool SetText(const tarn::CString& text) override;
    bool WaitServed(std::chrono::milliseconds timeout) override;
    void Release() override;

private:
    tarn::Clipboard* Get();

    std::unique_ptr<tarn::Clipboard> m_clipboard;
};

} // namespace corvane
