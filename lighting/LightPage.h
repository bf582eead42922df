#pragma once

#include "lighting/KeyColourEditor.h"
#include "platform/Clock.h"
#include "store/StoreRecords.h"
#include "tarnui/platform/CString.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace corvane {

class ConfigStore;
class LightEffects;
class LightKeyboardView;
class LightOperations;
class LightPageHost;
class LightPageView;
class TextLookup;

// The lighting page: the light modes of the layout with their settings, each kept in its own
// row of the light profile. Every change is stored first, then sent by the worker (the light
// settings, or the per-key colours); the keyboard view previews it meanwhile.
class LightPage {
public:
    struct Parts {
        ConfigStore& store;
        LightPageHost& host;
        LightOperations& light; // the mode-sent flag and the colour-slot command
        Clock& clock;
        TextLookup& texts;
        LightPageView& page;
        LightKeyboardView& keyboard;
        LightEffects& effects;
    };

    explicit LightPage(Parts parts);

    // At the page's creation: slider ranges and starting positions, and the texts below.
    void SetUpControls();
    // After a language change: the slot entries and the mode list in the new texts.
    void ApplyTexts();
    // Creates the rows of a new database, fills the list and shows the stored mode.
    void LoadLightPage();
    // The list again with the current texts, keeping the mode selected.
    void RefillModeList();
    // Whether the list offers this row's mode on the link in use.
    static bool ListedOnLink(const LightRecord& row, int connection_mode);
    // Shows the list's current mode; sent to the keyboard only when the user picked it.
    void SelectLightMode(bool by_user);

    // A notification of one of the page's controls (the keyboard view included). False when
    // the control is not the page's.
    bool OnNotify(int control, int code);

    void OnBrightness(int position);
    void OnSpeed(int position);
    void OnDirection(bool left_checked);
    void OnColourIndexButton(int control);
    void OnMulticolour(bool checked);
    // Palette and preset colours.
    void OnColourChosen(uint32_t colour);
    void OnColourSlider(int control, int position);
    void OnColourBoxText(int control, const tarn::CString& text);
    void OnAreaButton(int control);
    // The keyboard view's click, after it toggled the key.
    void OnKeyboardClick();
    // Index counted from 0; only keyboards with colour slots act on it.
    void OnSlotSelected(int index);

    // Read by the worker's tasks.
    int CurrentLightMode() const { return m_mode; }
    int CurrentConfigFunc() const { return m_configFunc; }
    int ColourSlot() const { return m_slot; }

private:
    bool ReadCurrentRow(LightRecord& row);
    void Store(const LightRecord& row);
    // Reads the current mode's row, changes, stores and sends it; nothing without a row.
    void EditRow(const std::function<void(LightRecord&)>& change, bool with_wait);
    // One send waiting is enough: it reads the row when it runs.
    void SendSettings(bool with_wait);
    void ShowRow(const LightRecord& row, int device_type);
    void ShowColourControls(uint32_t colour, int except_control = 0);
    void ShowAreaRows(const LightRecord& row);
    void ShowKeyColours(const LightRecord& row);
    void ApplyColour(uint32_t colour, int source_control);

    ConfigStore& m_store;
    LightPageHost& m_host;
    LightOperations& m_light;
    TextLookup& m_texts;
    LightPageView& m_page;
    LightKeyboardView& m_keyboard;
    LightEffects& m_effects;
    KeyColourEditor m_keyColours;

    std::atomic<int> m_mode = 0;
    std::atomic<int> m_configFunc = 0;
    std::atomic<int> m_slot = 0;
    uint32_t m_shownColour = 0; // what the colour sliders and boxes show
    bool m_applyingColour = false;
};

} // namespace corvane
