#pragma once

#include "keys/KeyNameProvider.h"
#include "keys/MacroCapture.h"
#include "store/StoreRecords.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace corvane {

// Turns the keys seen while recording into macro events appended to a list: which keys count,
// how they are named and which delay each event gets.
class MacroRecorder {
public:
    static constexpr int RecordedDelays = 1;
    static constexpr int NoDelays = 2;
    static constexpr int FixedDelay = 3;
    static constexpr int32_t MaxDelay = 31000;
    static constexpr int32_t PressType = 2;
    static constexpr int32_t ReleaseType = 3;

    explicit MacroRecorder(const KeyNameProvider& names) : m_names(names) {}

    // A new recording with the delay mode and fixed delay of its start.
    void Start(int delay_mode, int32_t fixed_delay);
    void Stop();

    // A key of the hook: corrected for the keypad, modifiers made sided, media keys and
    // auto-repeat left out. True when an event was appended.
    bool OnHookKey(const HookKey& key, uint64_t now_ms, std::vector<MacroEventRecord>& items);
    // A named key from raw input: no filters, only the delay rule.
    void Append(const tarn::CString& name, int virtual_key, bool released, uint64_t now_ms,
                std::vector<MacroEventRecord>& items);

    static bool IsMediaKey(int virtual_key) { return virtual_key >= 166 && virtual_key <= 183; }
    static bool IsPress(uint32_t message) { return message == 256 || message == 260; }
    static bool IsRelease(uint32_t message) { return message == 257 || message == 261; }

private:
    const KeyNameProvider& m_names;
    int m_mode = RecordedDelays;
    int32_t m_fixed = 10;
    std::optional<uint64_t> m_last;
    std::set<int> m_held;
};

} // namespace corvane
