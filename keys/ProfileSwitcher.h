#pragma once

#include <cstdint>

namespace corvane {

// What a profile-switch key reaches: the profile list.
class ProfileSwitcher {
public:
    virtual ~ProfileSwitcher() = default;
    // False when no such profile exists.
    virtual bool SwitchByKey(int32_t profile) = 0;
};

} // namespace corvane
