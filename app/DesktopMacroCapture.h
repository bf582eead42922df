#pragma once

#include "keys/MacroCapture.h"

#include <memory>

namespace tarn {
class KeyboardCapture;
class RawKeyWatch;
}

namespace corvane {

// The macro page's keys from the desktop: a keyboard grab while recording, the raw key watch
// while the key box edits, and the window layer's clock (virtual under the headless host).
class DesktopMacroCapture : public MacroCapture {
public:
    DesktopMacroCapture();
    ~DesktopMacroCapture() override;

    bool StartCapture(std::function<void(const HookKey&)> onKey) override;
    void StopCapture() override;
    bool StartRawWatch(std::function<void(const RawKeyEvent&)> onKey) override;
    void StopRawWatch() override;
    uint64_t NowMs() const override;

private:
    std::unique_ptr<tarn::KeyboardCapture> m_capture;
    std::unique_ptr<tarn::RawKeyWatch> m_watch;
};

} // namespace corvane
