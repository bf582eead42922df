#pragma once

#include <cstdint>

namespace corvane {

// The key page's side of a profile change.
class ProfileKeys {
public:
    virtual ~ProfileKeys() = default;
    // Makes `profile` the one whose keys the page shows, on Fn layer 0, and shows them.
    virtual void LoadProfileKeys(int32_t profile) = 0;
    // Puts the shown profile's keys into effect in the virtual input device.
    virtual void ApplyKeyChanges() = 0;
};

} // namespace corvane
