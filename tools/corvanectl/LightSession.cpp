/*
 * Drives the lighting page without a window or a worker thread. LightControls keeps the mode list
 * and each control's value in plain containers, and LightKeys keeps one colour per layout key.
 * LightSession builds the page over those two objects and over itself as host and effects. Tasks
 * the page queues are only recorded. RunQueuedTasks later runs them in order against the
 * DeviceRun, and PrintModes reads every listed mode back from the store as a tab-separated table.
 */
#include "tools/corvanectl/LightSession.h"

#include "store/ConfigStore.h"
#include "tools/corvanectl/DeviceRun.h"

#include <algorithm>

namespace corvane::ctl {

void LightControls::ClearModeList()
{
    m_entries.clear();
    // -1 means nothing is selected, so GetCurItemData answers -1 until SelectModeEntry finds a
    // listed mode.
    m_current = -1;
}

void LightControls::AddModeEntry(const tarn::CString& text, int mode)
{
    m_entries.push_back({text, mode});
}

bool LightControls::SelectModeEntry(int mode)
{
    // The first entry with the mode wins, so a mode added twice selects its earlier entry. An
    // unknown mode returns false and leaves the previous selection in place.
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.mode == mode; });
    if (it == m_entries.end())
        return false;
    m_current = static_cast<int>(it - m_entries.begin());
    return true;
}

int LightControls::GetCurItemData()
{
    return m_current >= 0 ? m_entries[static_cast<size_t>(m_current)].mode : -1;
}

LightKeys::LightKeys(const LayoutState& layout)
{
    for (const LayoutKey& key : layout.keys)
        m_items.push_back({key.code, 0});
}

void LightKeys::SetLightModeColor(int white, uint32_t colour)
{
    // Any nonzero white paints every key 0xFFFFFF and ignores colour. Only keys that were in the
    // layout at construction exist to be painted.
    for (KeyColour& item : m_items)
        item.colour = white ? 0xFFFFFF : colour;
}

void LightKeys::SetKeyColor(int key_code, uint32_t colour)
{
    // A key code that is not in the layout is ignored without any report.
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const KeyColour& k) { return k.key_code == key_code; });
    if (it != m_items.end())
        it->colour = colour;
}

void LightKeys::Click(int key_code)
{
    // Clicks outside key-colour editing change nothing.
    if (m_mode != KeyColours)
        return;
    const auto it = std::find_if(m_items.begin(), m_items.end(), [&](const KeyColour& k) { return k.key_code == key_code; });
    // Toggles the key: a key at 0 takes the custom colour, and any other colour returns to 0. With
    // a custom colour of 0x00FF00, one click gives 0x00FF00 and a second gives 0.
    if (it != m_items.end())
        it->colour = it->colour == 0 ? m_custom : 0;
}

// m_controls and m_keys are declared before m_page, so they exist before the page takes references
// to them. The key items come from the layout as it is now and do not follow later layout changes.
LightSession::LightSession(DeviceRun& run)
    : m_run(run), m_keys(run.LayoutSnapshot()),
      m_page({run.Store(), *this, run.Tasks().Light(), run.GetClock(), run.Texts(), m_controls, m_keys, *this})
{
}

LayoutState LightSession::CurrentLayout()
{
    return m_run.LayoutSnapshot();
}

int LightSession::ConnectionMode()
{
    return m_run.ConnectionMode();
}

bool LightSession::IsLightSettingsWaiting()
{
    // True while a LightSettings task is queued and not yet run, however many KeyColours tasks are
    // also waiting.
    return std::find(m_tasks.begin(), m_tasks.end(), Task::LightSettings) != m_tasks.end();
}

void LightSession::RunQueuedTasks()
{
    // The tasks read the page's state when they start, as the worker's do.
    m_run.SetLightMode(m_page.CurrentLightMode());
    m_run.SetColourSlot(m_page.ColourSlot());
    // Tasks run in queue order, and a task queued twice runs twice.
    for (const Task task : m_tasks) {
        if (task == Task::LightSettings)
            m_run.Tasks().ApplyLightMode();
        else
            m_run.Tasks().UploadKeyColours();
    }
    // Clearing after the run keeps a second call from repeating the same tasks.
    m_tasks.clear();
}

namespace {

unsigned Rgb(int32_t bgr)
{
    const auto v = static_cast<uint32_t>(bgr);
    // Swaps the low and high bytes and drops the top byte. For example, 0x00112233 becomes
    // 0x332211, which prints as "332211".
    return ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

} // namespace

void LightSession::PrintModes(std::FILE* out)
{
    ConfigStore& store = m_run.Store();
    // Read once before the loop. The closing "active" line prints it even when no listed mode
    // matches it.
    const int active = store.GetActiveLightMode(ConfigStore::LightProfile);
    std::fprintf(out, "mode\tname\ttext\tbrightness\tspeed\tdirection\tmulticolour\tcolour_index\tcolour\tattribute\tactive\n");
    for (const LightControls::Entry& entry : m_controls.Entries()) {
        LightRecord r;
        // Listed modes that the store does not hold are skipped and leave no row.
        if (!store.GetLightMode(ConfigStore::LightProfile, entry.mode, r))
            continue;
        std::fprintf(out, "%d\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%06x\t0x%03x\t%d\n", r.mode, r.name.ToUtf8().c_str(),
                     entry.text.ToUtf8().c_str(), r.brightness, r.speed, r.direction, r.colorful, r.colorindex,
                     Rgb(r.color_value), static_cast<unsigned>(r.config_func), r.mode == active ? 1 : 0);
    }
    std::fprintf(out, "active\t%d\n", active);
}

} // namespace corvane::ctl
