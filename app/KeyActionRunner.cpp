/*
 * Builds the lookup and desktop actions for Run; m_clipboard and m_presser are declared before
 * m_actions, so they exist when it takes them.
 */
#include "app/KeyActionRunner.h"

namespace corvane {

KeyActionRunner::KeyActionRunner(ConfigStore& store, VHidev& device, Clock& clock, const ProcessLauncher& launcher,
                                 ProfileSwitcher& profiles)
    : m_lookup(store), m_presser(device), m_actions(launcher, m_clipboard, m_presser, clock, profiles)
{
}

} // namespace corvane
