#pragma once

#include "keys/OtherDataActions.h"
#include "platform/Clock.h"

#include <chrono>

namespace corvane {

class ClipboardText;
class KeyPresser;
class ProcessLauncher;
class ProfileSwitcher;

// The key actions of categories 8 .. 11 on the desktop: programs and addresses through the
// launcher (never a shell), texts through the clipboard and a typed Ctrl+V, profile switches
// through the profile list.
class DesktopKeyActions : public OtherDataActions {
public:
    static constexpr std::chrono::milliseconds PasteHold{100};
    // How long the pasted text stays offered before the user's own text comes back.
    static constexpr std::chrono::milliseconds PasteServeTimeout{1000};

    DesktopKeyActions(const ProcessLauncher& launcher, ClipboardText& clipboard, KeyPresser& keys, Clock& clock,
                      ProfileSwitcher& profiles);

    bool StartProgram(const tarn::CString& path) override;
    bool OpenWebAddress(const tarn::CString& url) override;
    // Offers the text, types Ctrl+V, and then puts back what the clipboard held before.
    bool PasteText(const tarn::CString& text) override;
    bool SwitchProfile(int profile_number) override;

private:
    const ProcessLauncher& m_launcher;
    ClipboardText& m_clipboard;
    KeyPresser& m_keys;
    Clock& m_clock;
    ProfileSwitcher& m_profiles;
};

} // namespace corvane
