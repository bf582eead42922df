#pragma once

#include "tarnui/platform/CString.h"

#include <chrono>
#include <optional>

namespace corvane {

// The desktop clipboard's text, as a paste-text key uses it.
class ClipboardText {
public:
    virtual ~ClipboardText() = default;
    // Nothing when the clipboard holds no text.
    virtual std::optional<tarn::CString> ReadText() = 0;
    // Offers the text to other programs; false when it could not be offered.
    virtual bool SetText(const tarn::CString& text) = 0;
    // Waits until a program fetched the offered text, at most `timeout`.
    virtual bool WaitServed(std::chrono::milliseconds timeout) = 0;
    // Leaves the clipboard empty of our text.
    virtual void Release() = 0;
};

} // namespace corvane
