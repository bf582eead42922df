/*
 * Wraps tarn's keyboard capture and raw key watch for macro recording, converting their records
 * into HookKey and RawKeyEvent. Each handle is replaced when its Start is called and released when
 * its Stop is called.
 */
#include "app/DesktopMacroCapture.h"

#include "tarnui/platform/Clock.h"
#include "tarnui/platform/KeyboardCapture.h"
#include "tarnui/platform/RawKeyWatch.h"

namespace corvane {

DesktopMacroCapture::DesktopMacroCapture() = default;

DesktopMacroCapture::~DesktopMacroCapture() = default;

bool DesktopMacroCapture::StartCapture(std::function<void(const HookKey&)> onKey)
{
    // Starting again replaces any earlier capture; a null handle from Start is reported as false.
    m_capture = tarn::KeyboardCapture::Start([onKey = std::move(onKey)](const tarn::CapturedKey& key) {
        onKey(HookKey{key.message, key.vkCode, key.scanCode, key.flags});
    });
    return m_capture != nullptr;
}

void DesktopMacroCapture::StopCapture()
{
    m_capture.reset();
}

bool DesktopMacroCapture::StartRawWatch(std::function<void(const RawKeyEvent&)> onKey)
{
    m_watch = tarn::RawKeyWatch::Start(
        [onKey = std::move(onKey)](const tarn::RawKey& key) { onKey(RawKeyEvent{key.virtualKey, key.message}); });
    return m_watch != nullptr;
}

void DesktopMacroCapture::StopRawWatch()
{
    m_watch.reset();
}

uint64_t DesktopMacroCapture::NowMs() const
{
    // Time comes from tarn's process-wide clock, not from an injected one.
    return tarn::Clock::Current().NowMs();
}

} // namespace corvane
