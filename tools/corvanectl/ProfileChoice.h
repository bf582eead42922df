#pragma once

#include "store/ProfileListView.h"
#include "store/StoreRecords.h"

#include <cstdio>
#include <optional>
#include <vector>

namespace corvane::ctl {

class DeviceRun;

// The profile list as the custom key page would fill it.
class ProfileList : public ProfileListView {
public:
    void FillProfiles(const std::vector<ProfileRecord>& profiles) override { m_profiles = profiles; }
    void ShowActiveProfile(int32_t) override {}
    const ProfileRecord* Find(int32_t profile) const;

private:
    std::vector<ProfileRecord> m_profiles;
};

// Loads the list (a new database gets its profiles here) and answers the profile to act on:
// `wanted`, else the active one. 0, or the exit status after a message on `err`.
int ChooseProfile(DeviceRun& run, const std::optional<int>& wanted, ProfileList& list, int& active, int& chosen,
                  std::FILE* err);

} // namespace corvane::ctl
