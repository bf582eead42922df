#pragma once

#include "tarnui/platform/CString.h"
#include "tarnui/platform/Export.h"
#include "tarnui/platform/WinTypes.h"

#include <mutex>
#include <vector>

namespace TarnUI {

// Periodic multimedia timers owned by one object. Ticks arrive on the thread that started the
// timer, through its message loop, so a tick never races that thread's window messages.
class TARN_API RKTimer {
public:
    RKTimer();
    virtual ~RKTimer();
    RKTimer(const RKTimer&) = delete;
    RKTimer& operator=(const RKTimer&) = delete;

    // Starts a periodic timer of `ms`; answers its id, 0 on failure.
    unsigned SetTimer(unsigned ms, tarn::CString name, int appTimer);
    // Each answers the number of timers left.
    int KillTimer(unsigned id);
    int KillTimer(const tarn::CString& name);
    int KillTimer();
    int GetTimerIsRun(unsigned id);
    int GetTimerIsRun(const tarn::CString& name);
    tarn::CString GetTimerName(unsigned id);
    int IsAppTimer(unsigned id);
    // The instance that owns timer `id`, or null.
    static RKTimer* GetFSTimer(unsigned id);

    // Called for application timers only.
    virtual void OnMTimer(unsigned id, tarn::CString name);
    // Called for every tick.
    virtual void OnMTimer(unsigned id);

private:
    struct Entry {
        unsigned id;
        tarn::CString name;
        int appTimer;
    };
    static void Callback(tarn::UINT id, tarn::UINT msg, tarn::DWORD_PTR user, tarn::DWORD_PTR, tarn::DWORD_PTR);
    void Tick(unsigned id);

    std::recursive_mutex m_lock;
    std::vector<Entry> m_entries;
    static unsigned s_resolution;
    static bool s_resolutionSet;
};

} // namespace TarnUI
