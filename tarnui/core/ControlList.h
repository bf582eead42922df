#pragma once

#include "tarnui/core/MControl.h"

#include <algorithm>
#include <mutex>
#include <vector>

// The guarded control lists of the manager and of every control share these.
namespace TarnUI::ControlList {

// A copy taken under the list's lock, safe to walk while controls come and go.
inline std::vector<MControl*> Copy(const std::vector<MControl*>& list, std::recursive_mutex& lock)
{
    std::lock_guard guard(lock);
    return list;
}

// Takes `control` out of the list; true when it was there. The caller deletes it, outside the
// lock, so its destructor may reach the list again.
inline bool Take(std::vector<MControl*>& list, std::recursive_mutex& lock, MControl* control)
{
    std::lock_guard guard(lock);
    const auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

} // namespace TarnUI::ControlList
