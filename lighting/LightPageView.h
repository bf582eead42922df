#pragma once

#include "tarnui/platform/CString.h"

#include <cstdint>
#include <vector>

namespace corvane {

// The lighting page's controls as the page's controller drives them. Groups are shown and
// hidden together by a light mode's capability bits; which controls (labels included) make up
// a group is the window's business.
class LightPageView {
public:
    enum Control : int {
        ModeList = 71,
        KeyboardView = 72,
        BrightnessSlider = 75,
        SpeedSlider = 77,
        LeftButton = 79,
        RightButton = 80,
        UpButton = 81,
        DownButton = 82,
        FirstRowButton = 84,  // .. 91: multicolour, red, green, blue, yellow, magenta, cyan, white
        SecondRowButton = 93, // .. 100: black, then as the first row
        SlotSelector = 101,
        ColourSetButton = 102,
        Swatch = 103,
        MulticolourBox = 104,
        Palette = 107,
        RedSlider = 111,      // green 112, blue 113
        RedBox = 114,         // green 115, blue 116
        FirstPreset = 117,    // .. 125
        LastPreset = 125,
        FirstAreaButton = 149, // .. 195, eight ids a row
        LastAreaButton = 195,
    };
    enum class Group {
        Brightness,
        Speed,
        LeftRight,
        UpDown,
        ColourSliders, // sliders, number boxes, palette and presets
        Swatch,
        Multicolour,
        FirstColourRow,
        SecondColourRow,
        ColourSet,     // slot selector and the button titled text 87
        AreaRows,
    };
    static constexpr int ColourRowButtons = 8;

    virtual ~LightPageView() = default;

    // The mode list: each entry shows a text and carries its mode number as data.
    virtual void ClearModeList() = 0;
    virtual void AddModeEntry(const tarn::CString& text, int mode) = 0;
    // False when no entry carries that mode.
    virtual bool SelectModeEntry(int mode) = 0;
    // The current entry's mode, or -1 when none is selected.
    virtual int GetCurItemData() = 0;

    virtual void ShowGroup(Group group, bool visible) = 0;
    virtual void EnableControl(int control, bool enabled) = 0;
    virtual void SetCheck(int control, bool checked) = 0;
    virtual bool GetCheck(int control) = 0;
    virtual void SetSliderRange(int control, int minimum, int maximum) = 0;
    virtual void SetSliderPos(int control, int position) = 0;
    virtual int GetSliderPos(int control) = 0;
    virtual void SetText(int control, const tarn::CString& text) = 0;
    virtual tarn::CString GetText(int control) = 0;
    virtual void SetSwatchColour(uint32_t colour) = 0;
    virtual uint32_t GetPaletteColour() = 0;
    // The colour-slot selector: entries carry data 1, 2, 3; the index counts from 0.
    virtual void SetSlotEntries(const std::vector<tarn::CString>& entries) = 0;
    virtual int GetSlotIndex() = 0;
};

} // namespace corvane
