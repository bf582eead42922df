#pragma once

#include "lighting/LightEffects.h"
#include "lighting/LightPageView.h"
#include "lighting/MusicLayerView.h"

#include <functional>

namespace TarnUI {
class MControl;
class MDialog;
} // namespace TarnUI

namespace corvane {

// The lighting page's controls of the main window as the lighting page and its music layer see
// them. Groups take their labels with them; the music controls share one column of the page and
// show only for the music mode of their keyboard family.
class LightPageControls : public LightPageView, public MusicLayerView {
public:
    // The lighting page's music controls by id.
    enum MusicControl : unsigned {
        ForegroundSelector = 127,
        AmplitudeSlider = 129,
        BackgroundSelector = 131,
        BackgroundBrightnessSlider = 133,
        EffectSelector = 135,
        SensitivitySlider = 137,
        RhythmSelector = 139,
        FirstMusicColour = 141, // .. 147
        LastMusicColour = 147,
    };

    LightPageControls(TarnUI::MDialog& dialog, std::function<tarn::CString(int)> texts);

    // Slider ranges and the selectors' entries; again after a language change (the texts only).
    void SetUpMusicControls();
    void ApplyTexts();
    // The picture's controls for family A, the level path's for family B, none otherwise.
    void ShowMusicControls(LightEffects::MusicControls controls);
    // One of the music colour buttons checked, the others not.
    void CheckMusicColour(unsigned control);
    int SelectorData(unsigned control);
    int SliderPos(unsigned control);

    // LightPageView
    void ClearModeList() override;
    void AddModeEntry(const tarn::CString& text, int mode) override;
    bool SelectModeEntry(int mode) override;
    int GetCurItemData() override;
    void ShowGroup(Group group, bool visible) override;
    void EnableControl(int control, bool enabled) override;
    void SetCheck(int control, bool checked) override;
    bool GetCheck(int control) override;
    void SetSliderRange(int control, int minimum, int maximum) override;
    void SetSliderPos(int control, int position) override;
    int GetSliderPos(int control) override;
    void SetText(int control, const tarn::CString& text) override;
    tarn::CString GetText(int control) override;
    void SetSwatchColour(uint32_t colour) override;
    uint32_t GetPaletteColour() override;
    void SetSlotEntries(const std::vector<tarn::CString>& entries) override;
    int GetSlotIndex() override;

    // MusicLayerView
    void ResetPictureControls() override;
    void ShowPictureSettings(int foreground, int amplitude, int background, int brightness) override;
    int MusicEffect() override;
    int Sensitivity() override;
    int Rhythm() override;

private:
    TarnUI::MControl* Find(unsigned id);
    void Show(unsigned first, unsigned last, bool visible);
    void FillSelectors();

    TarnUI::MDialog& m_dialog;
    std::function<tarn::CString(int)> m_texts;
    bool m_leftRight = false;
    bool m_upDown = false;
};

} // namespace corvane
