/*
 * Turns captured keys into press and release events appended to the page's event list, setting on
 * each previous item the pause that followed it. OnHookKey filters and names hook keys, and both
 * input paths meet in Append, which keeps the time of the last event between calls. Start and Stop
 * clear that time and the set of held keys.
 */
#include "keys/MacroRecorder.h"

#include "keys/KeypadCorrection.h"
#include "keys/VirtualKeyName.h"

#include <algorithm>

namespace corvane {

void MacroRecorder::Start(int delay_mode, int32_t fixed_delay)
{
    m_mode = delay_mode;
    m_fixed = fixed_delay;
    m_last.reset();
    m_held.clear();
}

void MacroRecorder::Stop()
{
    m_last.reset();
    m_held.clear();
}

bool MacroRecorder::OnHookKey(const HookKey& key, uint64_t now_ms, std::vector<MacroEventRecord>& items)
{
    const bool press = IsPress(key.message);
    if (!press && !IsRelease(key.message))
        return false;
    const int corrected =
        CorrectKeypadKey(static_cast<int>(key.virtual_key), static_cast<int>(key.scan_code), key.flags);
    const NamedKey named = VirtualKeyName(m_names, corrected);
    if (IsMediaKey(named.virtual_key))
        return false;
    if (press) {
        // A held key repeats its press; only the first counts.
        if (!m_held.insert(named.virtual_key).second)
            return false;
    } else {
        // A release is appended even for a key that was never seen pressed.
        m_held.erase(named.virtual_key);
    }
    Append(named.name, named.virtual_key, !press, now_ms, items);
    return true;
}

void MacroRecorder::Append(const tarn::CString& name, int virtual_key, bool released, uint64_t now_ms,
                           std::vector<MacroEventRecord>& items)
{
    int32_t measured = 0;
    if (m_last)
        measured = static_cast<int32_t>(std::min<uint64_t>(now_ms > *m_last ? now_ms - *m_last : 0, MaxDelay));
    m_last = now_ms;
    const int32_t delay = m_mode == RecordedDelays ? measured : m_mode == FixedDelay ? m_fixed : 0;
    // The pause follows the event before, so it belongs to the last item.
    if (delay != 0 && !items.empty())
        items.back().delay_time = delay;
    MacroEventRecord item;
    item.desc = name;
    item.type = released ? ReleaseType : PressType;
    item.value = virtual_key;
    items.push_back(std::move(item));
}

} // namespace corvane
