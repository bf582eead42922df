#pragma once

#include "keys/ProfileSwitcher.h"
#include "profiles/ProfileKeys.h"

namespace corvane {

class KeyAssignment;
class ProfileList;

// Joins the profile list and the key page: a profile change shows that profile's keys and
// loads them into the virtual device, and a profile-switch key reaches the list.
class KeyPageProfiles : public ProfileKeys, public ProfileSwitcher {
public:
    KeyPageProfiles(KeyAssignment& keys, ProfileList& list) : m_keys(keys), m_list(list) {}

    void LoadProfileKeys(int32_t profile) override;
    void ApplyKeyChanges() override;
    bool SwitchByKey(int32_t profile) override;

private:
    KeyAssignment& m_keys;
    ProfileList& m_list;
};

} // namespace corvane
