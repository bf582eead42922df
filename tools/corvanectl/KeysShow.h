#pragma once

#include "tarnui/platform/CString.h"

#include <cstdint>
#include <cstdio>

namespace corvane {
class ConfigStore;
}

namespace corvane::ctl {

// The lines of "keys show": the active profile, the profile shown, and its layer-0 keys.
void PrintKeysShow(ConfigStore& store, int32_t active, int32_t profile, const tarn::CString& name, std::FILE* out);

} // namespace corvane::ctl
