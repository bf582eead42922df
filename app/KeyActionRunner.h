#pragma once

#include "app/DesktopClipboard.h"
#include "app/VirtualKeyPresser.h"
#include "keys/DesktopKeyActions.h"
#include "keys/OtherDataRunner.h"
#include "keys/StoreOtherDataLookup.h"

namespace corvane {

class ConfigStore;
class ProcessLauncher;
class ProfileSwitcher;
class VHidev;

// Message 1092: the stored action of a program, web page, text or profile-switch key, run on
// the interface thread whether a key of the filter or another process asked for it.
class KeyActionRunner {
public:
    KeyActionRunner(ConfigStore& store, VHidev& device, Clock& clock, const ProcessLauncher& launcher,
                    ProfileSwitcher& profiles);

    OtherDataResult Run(int id) { return RunOtherData(id, m_lookup, m_actions); }

private:
    StoreOtherDataLookup m_lookup;
    DesktopClipboard m_clipboard;
    VirtualKeyPresser m_presser;
    DesktopKeyActions m_actions;
};

} // namespace corvane
