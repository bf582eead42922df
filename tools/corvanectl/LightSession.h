#pragma once

#include "lighting/LightEffects.h"
#include "lighting/LightKeyboardView.h"
#include "lighting/LightPage.h"
#include "lighting/LightPageHost.h"
#include "lighting/LightPageView.h"

#include <cstdio>
#include <map>
#include <vector>

namespace corvane::ctl {

class DeviceRun;

// The lighting page's controls as plain state: the tool sets them as a user would and reads
// back what the page showed.
class LightControls : public LightPageView {
public:
    struct Entry {
        tarn::CString text;
        int mode = 0;
    };

    void ClearModeList() override;
    void AddModeEntry(const tarn::CString& text, int mode) override;
    bool SelectModeEntry(int mode) override;
    int GetCurItemData() override;
    void ShowGroup(Group, bool) override {}
    void EnableControl(int, bool) override {}
    void SetCheck(int control, bool checked) override { m_checks[control] = checked; }
    bool GetCheck(int control) override { return m_checks[control]; }
    void SetSliderRange(int, int, int) override {}
    void SetSliderPos(int control, int position) override { m_sliders[control] = position; }
    int GetSliderPos(int control) override { return m_sliders[control]; }
    void SetText(int control, const tarn::CString& text) override { m_texts[control] = text; }
    tarn::CString GetText(int control) override { return m_texts[control]; }
    void SetSwatchColour(uint32_t) override {}
    uint32_t GetPaletteColour() override { return 0; }
    void SetSlotEntries(const std::vector<tarn::CString>&) override {}
    int GetSlotIndex() override { return 0; }

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
    int m_current = -1;
    std::map<int, bool> m_checks;
    std::map<int, int> m_sliders;
    std::map<int, tarn::CString> m_texts;
};

// The keyboard view's key items: one per layout key, toggled by a click in key-colour editing.
class LightKeys : public LightKeyboardView {
public:
    explicit LightKeys(const LayoutState& layout);

    void SetKeyboardCtrlMode(int mode) override { m_mode = mode; }
    void SetLightSpeed(int) override {}
    void SetLightModeColor(int white, uint32_t colour) override;
    void SetCustomColor(uint32_t colour) override { m_custom = colour; }
    void EnableFrameSelect(bool) override {}
    void SetKeyColor(int key_code, uint32_t colour) override;
    void Repaint() override {}
    std::vector<KeyColour> GetKeyItems() override { return m_items; }

    // A left click on the key, as the view takes it before it tells the page.
    void Click(int key_code);

private:
    std::vector<KeyColour> m_items;
    int m_mode = 0;
    uint32_t m_custom = 0;
};

// The lighting page as the tool drives it: the page over these controls, with the tasks it
// queues run right away, in order, as the worker would.
class LightSession : private LightPageHost, private LightEffects {
public:
    explicit LightSession(DeviceRun& run);

    LightPage& Page() { return m_page; }
    LightControls& Controls() { return m_controls; }
    LightKeys& Keys() { return m_keys; }
    void RunQueuedTasks();
    // The mode list as the page shows it, with each mode's stored settings.
    void PrintModes(std::FILE* out);

private:
    LayoutState CurrentLayout() override;
    int ConnectionMode() override;
    enum class Task { LightSettings, KeyColours };
    bool IsLightSettingsWaiting() override;
    void QueueLightSettings(bool) override { m_tasks.push_back(Task::LightSettings); }
    void QueueKeyColoursWithWait() override { m_tasks.push_back(Task::KeyColours); }
    void ShowMusic(MusicControls) override {}
    void ShowScreen(bool) override {}
    void TakeOverMusicSettings() override {}

    DeviceRun& m_run;
    LightControls m_controls;
    LightKeys m_keys;
    LightPage m_page;
    std::vector<Task> m_tasks;
};

} // namespace corvane::ctl
