/*
 * Moves one colour slot's per-key colours between the store and the keyboard view: Load switches
 * the view into key-colour editing and shows the set, ShowSet repaints it, and Save writes the
 * view's keys back and queues the upload.
 */
#include "lighting/KeyColourEditor.h"

#include "lighting/LightKeyboardView.h"
#include "lighting/LightPageHost.h"
#include "platform/Clock.h"
#include "store/ConfigStore.h"

namespace corvane {

using namespace std::chrono_literals;

KeyColourEditor::KeyColourEditor(ConfigStore& store, Clock& clock, LightKeyboardView& keyboard, LightPageHost& host)
    : m_store(store), m_clock(clock), m_keyboard(keyboard), m_host(host)
{
}

// The store's custom set base plus the slot, so neighbouring slots use neighbouring sets.
int32_t KeyColourEditor::SetNumber(int slot)
{
    return ConfigStore::CustomLightSet + slot;
}

void KeyColourEditor::Load(int slot, uint32_t painting_colour)
{
    m_keyboard.SetKeyboardCtrlMode(LightKeyboardView::KeyColours);
    // The view takes its new mode before the colours arrive.
    m_clock.Sleep(10ms);
    m_keyboard.EnableFrameSelect(true);
    ShowSet(slot);
    m_keyboard.SetCustomColor(painting_colour);
}

bool KeyColourEditor::Save(int slot)
{
    std::vector<KeyLightRecord> records;
    for (const KeyColour& item : m_keyboard.GetKeyItems())
        records.push_back({0, ConfigStore::LightProfile, SetNumber(slot), item.key_code, static_cast<int32_t>(item.colour)});
    // Saved only when the store reports one row written per view key; with no keys, zero rows
    // written counts as saved.
    const bool saved = m_store.ReplaceKeyLights(SetNumber(slot), records) == static_cast<int>(records.size());
    // A failed save leaves the old set whole; the upload sends what the store holds.
    m_host.QueueKeyColoursWithWait();
    return saved;
}

void KeyColourEditor::ShowSet(int slot)
{
    m_keyboard.SetLightModeColor(0, 0);
    std::vector<KeyLightRecord> rows;
    m_store.GetKeyLights(SetNumber(slot), rows);
    for (const KeyLightRecord& row : rows)
        m_keyboard.SetKeyColor(row.key_code, static_cast<uint32_t>(row.key_rgb));
}

} // namespace corvane
