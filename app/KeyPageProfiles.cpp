/*
 * Forwards profile calls: a loaded profile becomes key assignment's current one and is shown, and
 * a switch key goes to the list.
 */
#include "app/KeyPageProfiles.h"

#include "keys/KeyAssignment.h"
#include "profiles/ProfileList.h"

namespace corvane {

void KeyPageProfiles::LoadProfileKeys(int32_t profile)
{
    m_keys.SetCurrentProfile(profile);
    m_keys.ShowProfileKeys(profile);
}

void KeyPageProfiles::ApplyKeyChanges()
{
    m_keys.ApplyKeyChanges();
}

bool KeyPageProfiles::SwitchByKey(int32_t profile)
{
    return m_list.SwitchByKey(profile);
}

} // namespace corvane
