#pragma once

#include "platform/Clock.h"

#include <cstdint>

namespace corvane {

class ConfigStore;
class LightKeyboardView;
class LightPageHost;

// The per-key colours of the custom light mode: one colour set per colour slot in the store,
// set 128 + slot, shown and edited in the keyboard view. Slot 0's set 128 is the one a new
// database and the program's first display use.
class KeyColourEditor {
public:
    KeyColourEditor(ConfigStore& store, Clock& clock, LightKeyboardView& keyboard, LightPageHost& host);

    static int32_t SetNumber(int slot);

    // Puts the view into key-colour editing with every key black but those of the slot's set.
    void Load(int slot, uint32_t painting_colour);
    // After a click (the view has toggled the key already): the view's keys replace the slot's
    // set as a whole, and the set is uploaded with the wait dialog.
    bool Save(int slot);
    // Every key black, then the slot's stored colours.
    void ShowSet(int slot);

private:
    ConfigStore& m_store;
    Clock& m_clock;
    LightKeyboardView& m_keyboard;
    LightPageHost& m_host;
};

} // namespace corvane
