/*
 * Picks the profile a command acts on, either the one asked for or the one the store reports as
 * active, after the loader has filled the list. Find then looks the number up among the filled
 * records.
 */
#include "tools/corvanectl/ProfileChoice.h"

#include "store/ProfileListLoader.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/DeviceRun.h"

#include <algorithm>
#include <string>

namespace corvane::ctl {

const ProfileRecord* ProfileList::Find(int32_t profile) const
{
    const auto it = std::find_if(m_profiles.begin(), m_profiles.end(),
                                 [&](const ProfileRecord& r) { return r.profile == profile; });
    return it == m_profiles.end() ? nullptr : &*it;
}

int ChooseProfile(DeviceRun& run, const std::optional<int>& wanted, ProfileList& list, int& active, int& chosen,
                  std::FILE* err)
{
    // Load fills `list` through FillProfiles and answers the active profile number. A result of 0
    // means the store has no profile at all.
    active = ProfileListLoader::Load(run.Store(), run.Texts(), list);
    if (active == 0) {
        std::fprintf(err, "corvanectl: the database holds no profiles\n");
        return ExitFailure;
    }
    chosen = wanted.value_or(active);
    // An explicit `wanted` that names no loaded profile is a usage error.
    if (!list.Find(chosen)) {
        std::fprintf(err, "corvanectl: no profile %d\n", chosen);
        return ExitUsage;
    }
    return 0;
}

} // namespace corvane::ctl
