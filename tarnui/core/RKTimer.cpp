/*
 * Wraps the system's periodic multimedia timers so that each RKTimer instance owns a list of timer
 * ids, each with a name and an app flag. Every instance registers itself in a process-wide
 * registry on construction and leaves it on destruction, because the static Callback only gets a
 * timer id and must search all instances for the one that holds it. A tick goes Callback →
 * GetFSTimer → Tick → OnMTimer(id), plus OnMTimer(id, name) when the entry was started as an app
 * timer. Entries are guarded by each instance's m_lock and the registry by a separate static lock;
 * GetFSTimer holds the registry lock while it takes each instance's m_lock in turn.
 */
#include "tarnui/core/RKTimer.h"

#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

// The timer resolution is shared by all instances and is chosen once, by the first SetTimer of any
// instance.
unsigned RKTimer::s_resolution = 1;
bool RKTimer::s_resolutionSet = false;

namespace {

// A function-local static, so the lock and the registry below exist before the first instance
// registers, whatever the order of static initialisation.
std::mutex& RegistryLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<RKTimer*>& Registry()
{
    static std::vector<RKTimer*> all;
    return all;
}

} // namespace

RKTimer::RKTimer()
{
    std::lock_guard lock(RegistryLock());
    Registry().push_back(this);
}

// Timers are killed before the instance leaves the registry, so a tick that arrives in between
// still finds an owner with no entries and does nothing.
RKTimer::~RKTimer()
{
    KillTimer();
    {
        std::lock_guard lock(RegistryLock());
        auto& all = Registry();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }
    if (s_resolutionSet)
        timeEndPeriod(s_resolution);
}

unsigned RKTimer::SetTimer(unsigned ms, CString name, int appTimer)
{
    // s_resolutionSet becomes true even when the caps query fails; in that case the resolution
    // stays 1, timeBeginPeriod is not called and the query is not tried again.
    if (!s_resolutionSet) {
        TIMECAPS caps;
        if (timeGetDevCaps(&caps, sizeof(caps)) == 0) {
            // Clamps the device minimum into [1, wPeriodMax]: a minimum of 0 becomes 1, and a
            // minimum of 1 with a maximum of 1000000 stays 1.
            s_resolution = std::min(std::max(caps.wPeriodMin, 1u), caps.wPeriodMax);
            timeBeginPeriod(s_resolution);
        }
        s_resolutionSet = true;
    }
    // The user data is 0 because the owner is found by id in the registry, not through this
    // argument.
    const unsigned id = timeSetEvent(ms, s_resolution, &RKTimer::Callback, 0, TIME_PERIODIC);
    if (!id)
        return 0;
    std::lock_guard lock(m_lock);
    m_entries.push_back({id, std::move(name), appTimer});
    return id;
}

// Returns how many entries are left after removal, whether or not the id was found; timeKillEvent
// is called outside the lock.
int RKTimer::KillTimer(unsigned id)
{
    bool found = false;
    {
        std::lock_guard lock(m_lock);
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; });
        if (it != m_entries.end()) {
            m_entries.erase(it);
            found = true;
        }
    }
    if (found)
        timeKillEvent(id);
    std::lock_guard lock(m_lock);
    return static_cast<int>(m_entries.size());
}

// Ids are collected first and killed one by one through KillTimer(id); when no name matches, the
// current count is returned instead.
int RKTimer::KillTimer(const CString& name)
{
    std::vector<unsigned> ids;
    {
        std::lock_guard lock(m_lock);
        for (const Entry& e : m_entries) {
            if (e.name == name)
                ids.push_back(e.id);
        }
    }
    int left = 0;
    for (unsigned id : ids)
        left = KillTimer(id);
    std::lock_guard lock(m_lock);
    return ids.empty() ? static_cast<int>(m_entries.size()) : left;
}

// Swaps every entry out under the lock and kills them afterwards, leaving the list empty; it
// always returns 0.
int RKTimer::KillTimer()
{
    std::vector<Entry> all;
    {
        std::lock_guard lock(m_lock);
        all.swap(m_entries);
    }
    for (const Entry& e : all)
        timeKillEvent(e.id);
    return 0;
}

int RKTimer::GetTimerIsRun(unsigned id)
{
    std::lock_guard lock(m_lock);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.id == id; }) ? 1 : 0;
}

int RKTimer::GetTimerIsRun(const CString& name)
{
    std::lock_guard lock(m_lock);
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; }) ? 1 : 0;
}

CString RKTimer::GetTimerName(unsigned id)
{
    std::lock_guard lock(m_lock);
    for (const Entry& e : m_entries) {
        if (e.id == id)
            return e.name;
    }
    return {};
}

int RKTimer::IsAppTimer(unsigned id)
{
    std::lock_guard lock(m_lock);
    for (const Entry& e : m_entries) {
        if (e.id == id)
            return e.appTimer;
    }
    return 0;
}

// Returns the first registered instance whose list holds the id, or nullptr once the id has been
// killed.
RKTimer* RKTimer::GetFSTimer(unsigned id)
{
    std::lock_guard lock(RegistryLock());
    for (RKTimer* t : Registry()) {
        if (t->GetTimerIsRun(id))
            return t;
    }
    return nullptr;
}

void RKTimer::OnMTimer(unsigned, CString) {}

void RKTimer::OnMTimer(unsigned) {}

void RKTimer::Callback(UINT id, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR)
{
    if (RKTimer* owner = GetFSTimer(id))
        owner->Tick(id);
}

// OnMTimer(id) runs for every tick; the name and the app flag come from the last entry with this
// id, and stay empty and 0 when the entry was removed before the lookup.
void RKTimer::Tick(unsigned id)
{
    OnMTimer(id);
    CString name;
    int app = 0;
    {
        std::lock_guard lock(m_lock);
        for (const Entry& e : m_entries) {
            if (e.id == id) {
                name = e.name;
                app = e.appTimer;
            }
        }
    }
    if (app)
        OnMTimer(id, name);
}

} // namespace TarnUI
