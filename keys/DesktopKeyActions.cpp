/*
 * Carries out the desktop actions of other-data keys by handing each one to a single collaborator:
 * the launcher, the clipboard together with the key presser and clock, or the profile switcher.
 */
#include "keys/DesktopKeyActions.h"

#include "keys/ClipboardText.h"
#include "keys/KeyPresser.h"
#include "keys/ProcessLauncher.h"
#include "keys/ProfileSwitcher.h"
#include "platform/Clock.h"

#include <optional>

namespace corvane {

namespace {
// HID keyboard usages for Left Ctrl and V, passed to the key presser.
constexpr uint8_t LeftCtrl = 0xE0;
constexpr uint8_t KeyV = 0x19;
} // namespace

DesktopKeyActions::DesktopKeyActions(const ProcessLauncher& launcher, ClipboardText& clipboard, KeyPresser& keys,
                                     Clock& clock, ProfileSwitcher& profiles)
    : m_launcher(launcher), m_clipboard(clipboard), m_keys(keys), m_clock(clock), m_profiles(profiles)
{
}

bool DesktopKeyActions::StartProgram(const tarn::CString& path)
{
    return m_launcher.StartProgram(path);
}

bool DesktopKeyActions::OpenWebAddress(const tarn::CString& url)
{
    return m_launcher.OpenAddress(url);
}

bool DesktopKeyActions::PasteText(const tarn::CString& text)
{
    // The current clipboard text is read first so that it can be put back after the paste.
    const std::optional<tarn::CString> saved = m_clipboard.ReadText();
    // When the text cannot be offered, no keys are typed.
    if (!m_clipboard.SetText(text))
        return false;
    m_keys.PressKey(LeftCtrl);
    m_keys.PressKey(KeyV);
    m_clock.Sleep(PasteHold);
    m_keys.ReleaseKey(KeyV);
    m_keys.ReleaseKey(LeftCtrl);
    // The focused program fetches the text only after it has seen the keys.
    m_clipboard.WaitServed(PasteServeTimeout);
    // The earlier text comes back, or the clipboard is emptied when it held none; this happens
    // whether or not WaitServed saw a fetch, and the paste still answers true.
    if (saved)
        m_clipboard.SetText(*saved);
    else
        m_clipboard.Release();
    return true;
}

bool DesktopKeyActions::SwitchProfile(int profile_number)
{
    return m_profiles.SwitchByKey(profile_number);
}

} // namespace corvane
