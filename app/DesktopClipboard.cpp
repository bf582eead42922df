/*
 * Adapts a tarn::Clipboard to ClipboardText. The clipboard is opened through Get on the first call
 * of any method and kept until destruction. Every method turns a clipboard that can't be opened
 * into nothing, false or no action.
 */
#include "app/DesktopClipboard.h"

#include "tarnui/platform/Clipboard.h"

namespace corvane {

DesktopClipboard::DesktopClipboard() = default;
DesktopClipboard::~DesktopClipboard() = default;

tarn::Clipboard* DesktopClipboard::Get()
{
    // A failed Open leaves the pointer null, so the next call tries again.
    if (!m_clipboard)
        m_clipboard = tarn::Clipboard::Open();
    return m_clipboard.get();
}

std::optional<tarn::CString> DesktopClipboard::ReadText()
{
    tarn::Clipboard* clipboard = Get();
    if (!clipboard)
        return std::nullopt;
    std::optional<std::wstring> text = clipboard->ReadText();
    if (!text)
        return std::nullopt;
    return tarn::CString(std::move(*text));
}

bool DesktopClipboard::SetText(const tarn::CString& text)
{
    tarn::Clipboard* clipboard = Get();
    return clipboard && clipboard->SetText(text.view());
}

bool DesktopClipboard::WaitServed(std::chrono::milliseconds timeout)
{
    tarn::Clipboard* clipboard = Get();
    // The timeout is narrowed to 32 bits; larger counts wrap.
    return clipboard && clipboard->WaitServed(static_cast<uint32_t>(timeout.count()));
}

void DesktopClipboard::Release()
{
    if (tarn::Clipboard* clipboard = Get())
        clipboard->Release();
}

} // namespace corvane
