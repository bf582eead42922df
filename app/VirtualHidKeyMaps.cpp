#include "app/VirtualHidKeyMaps.h"

#include "keys/FunctionTables.h"
#include "keys/KeyCodes.h"

namespace corvane {

// Three lookups for the virtual input path: a virtual key to a key code, a media value to its
// consumer usage (0 when unknown), and a mouse value to its report bit (-1 when unknown).
VirtualHidControl::KeyMaps VirtualHidKeyMaps()
{
    return {
        [](int virtual_key) { return KeyCodeFromVirtualKey(virtual_key); },
        [](int value) {
            const MediaFunction* media = FunctionTables::FindMedia(value);
            return media ? static_cast<int>(media->consumer_usage) : 0;
        },
        [](int value) {
            const MouseFunction* mouse = FunctionTables::FindMouse(value);
            return mouse ? mouse->report_bit : -1;
        },
    };
}

} // namespace corvane
