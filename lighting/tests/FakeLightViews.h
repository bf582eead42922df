/*
 * Test doubles for the lighting page's collaborators. The page view keeps control state in maps
 * keyed by control number. The keyboard view keeps per-key colours and a call log. The effects
 * fake records what the page turned on, and the host holds a task queue that the test advances by
 * hand. Tests set and read the public fields directly, while the page sees only the interfaces.
 * The getters use map operator[], so reading a control that was never set returns false, zero or
 * an empty text and inserts that entry.
 */
#pragma once

#include "lighting/LightEffects.h"
#include "lighting/LightKeyboardView.h"
#include "lighting/LightPageHost.h"
#include "lighting/LightPageView.h"
#include "store/TextLookup.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace corvane::test {

// The lighting page's controls as plain state, with the calls that have no state kept in a log.
class FakeLightPageView : public LightPageView {
public:
    struct Entry {
        tarn::CString text;
        int mode = 0;
    };

    void ClearModeList() override
    {
        entries.clear();
        // Clearing the list also drops the selection, so GetCurItemData returns -1 until a mode is
        // selected again.
        current = -1;
    }
    void AddModeEntry(const tarn::CString& text, int mode) override { entries.push_back({text, mode}); }
    bool SelectModeEntry(int mode) override
    {
        // The first entry with that mode is selected; a mode not in the list leaves the current
        // selection as it was and returns false.
        const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.mode == mode; });
        if (it == entries.end())
            return false;
        current = static_cast<int>(it - entries.begin());
        return true;
    }
    int GetCurItemData() override { return current >= 0 ? entries[static_cast<size_t>(current)].mode : -1; }
    std::vector<int> Modes() const
    {
        std::vector<int> modes;
        for (const Entry& e : entries)
            modes.push_back(e.mode);
        return modes;
    }

    void ShowGroup(Group group, bool visible) override { groups[group] = visible; }
    void EnableControl(int control, bool enabled) override { enabled_controls[control] = enabled; }
    void SetCheck(int control, bool checked) override { checks[control] = checked; }
    // operator[] inserts false for a control that was never set, so reading a check adds it to the
    // map.
    bool GetCheck(int control) override { return checks[control]; }
    void SetSliderRange(int control, int minimum, int maximum) override { ranges[control] = {minimum, maximum}; }
    void SetSliderPos(int control, int position) override { sliders[control] = position; }
    int GetSliderPos(int control) override { return sliders[control]; }
    void SetText(int control, const tarn::CString& text) override
    {
        texts[control] = text;
        // Every write is appended in order, even one that repeats the same text, so tests can see
        // which boxes the page rewrote.
        text_writes.push_back(control);
    }
    tarn::CString GetText(int control) override { return texts[control]; }
    void SetSwatchColour(uint32_t colour) override { swatch = colour; }
    uint32_t GetPaletteColour() override { return palette; }
    void SetSlotEntries(const std::vector<tarn::CString>& entries_) override { slot_entries = entries_; }
    int GetSlotIndex() override { return slot_index; }

    // The one checked control among these, or -1.
    int Checked(int first, int count)
    {
        // Scans first .. first + count - 1 and returns the lowest checked control; if several are
        // checked, only the first one is reported.
        for (int c = first; c < first + count; ++c) {
            if (checks[c])
                return c;
        }
        return -1;
    }

    std::vector<Entry> entries;
    int current = -1;
    std::map<Group, bool> groups;
    std::map<int, bool> enabled_controls;
    std::map<int, bool> checks;
    std::map<int, std::pair<int, int>> ranges;
    std::map<int, int> sliders;
    std::map<int, tarn::CString> texts;
    std::vector<int> text_writes;
    // Starts non-zero, so a swatch the page set to black can be told apart from one it never set.
    uint32_t swatch = 0xDEAD;
    uint32_t palette = 0;
    std::vector<tarn::CString> slot_entries;
    int slot_index = 0;
};

// The keyboard view with its key items; a click toggles as the real view does in mode 103.
class FakeLightKeyboard : public LightKeyboardView {
public:
    // Each key starts grey (0x777777), so a colour of 0 shows that the page painted it black.
    explicit FakeLightKeyboard(const std::vector<int>& codes)
    {
        for (int code : codes)
            items.push_back({code, 0x777777});
    }

    void SetKeyboardCtrlMode(int m) override
    {
        mode = m;
        modes.push_back(m);
    }
    void SetLightSpeed(int s) override { speed = s; }
    // A non-zero white paints every key 0xFFFFFF; otherwise every key takes colour. The log prints
    // the colour in decimal, so 0x336699 appears as 3368601.
    void SetLightModeColor(int white, uint32_t colour) override
    {
        for (KeyColour& item : items)
            item.colour = white ? 0xFFFFFF : colour;
        log.push_back("SetLightModeColor " + std::to_string(white) + " " + std::to_string(colour));
    }
    void SetCustomColor(uint32_t colour) override { custom = colour; }
    void EnableFrameSelect(bool enable) override { frame_select = enable; }
    void SetKeyColor(int key_code, uint32_t colour) override
    {
        for (KeyColour& item : items) {
            if (item.key_code == key_code)
                item.colour = colour;
        }
        log.push_back("SetKeyColor " + std::to_string(key_code) + " " + std::to_string(colour));
    }
    void Repaint() override {}
    std::vector<KeyColour> GetKeyItems() override { return items; }

    // Only in the KeyColours mode: a black key takes the custom colour and any other key turns
    // black. In other modes a click changes nothing.
    void Click(int key_code)
    {
        for (KeyColour& item : items) {
            if (item.key_code == key_code && mode == KeyColours)
                item.colour = item.colour == 0 ? custom : 0;
        }
    }
    uint32_t ColourOf(int key_code) const
    {
        for (const KeyColour& item : items) {
            if (item.key_code == key_code)
                return item.colour;
        }
        // 0xBAD marks a key code that is not among the items.
        return 0xBAD;
    }

    std::vector<KeyColour> items;
    int mode = 0;
    std::vector<int> modes;
    int speed = -1;
    uint32_t custom = 0;
    bool frame_select = false;
    std::vector<std::string> log;
};

class FakeLightEffects : public LightEffects {
public:
    // Each call overwrites the previous value, so tests see only the latest music controls and
    // screen flag; take-overs are counted instead.
    void ShowMusic(MusicControls controls) override { music = controls; }
    void ShowScreen(bool shown) override { screen = shown; }
    void TakeOverMusicSettings() override { ++take_overs; }

    MusicControls music = MusicControls::None;
    bool screen = false;
    int take_overs = 0;
};

// The main window's side: a layout, a link and a task queue whose front the test starts.
class FakeLightHost : public LightPageHost {
public:
    struct Queued {
        int code = 0;
        bool wait = false;
        bool started = false;
    };

    LayoutState CurrentLayout() override { return layout; }
    int ConnectionMode() override { return connection_mode; }
    // The worker's numbers for the two tasks, as the tests name them.
    static constexpr int LightSettings = 7;
    static constexpr int KeyColours = 8;

    // True only while a settings task is queued and not yet started. A started task no longer
    // counts, which lets a later change queue a second task.
    bool IsLightSettingsWaiting() override
    {
        return std::any_of(tasks.begin(), tasks.end(),
                           [&](const Queued& t) { return t.code == LightSettings && !t.started; });
    }
    // Tasks are never removed here; tests clear the vector themselves.
    void QueueLightSettings(bool with_wait) override { tasks.push_back({LightSettings, with_wait, false}); }
    void QueueKeyColoursWithWait() override { tasks.push_back({KeyColours, true, false}); }
    // The worker takes the oldest waiting task.
    void StartNext()
    {
        // Marks the oldest unstarted task as started; with none waiting, it does nothing.
        for (Queued& t : tasks) {
            if (!t.started) {
                t.started = true;
                return;
            }
        }
    }

    LayoutState layout;
    int connection_mode = 0;
    std::vector<Queued> tasks;
};

class FakeTexts : public TextLookup {
public:
    tarn::CString LoadText(std::wstring_view, int number) override
    {
        // Ignores the section and returns "T" plus the number, so mode 3's entry, text 803, reads
        // T803.
        return tarn::CString::Formatted(L"T%d", number);
    }
};

} // namespace corvane::test
