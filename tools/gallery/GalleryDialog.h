#pragma once

#include "tarnui/windows/MDialog.h"

namespace corvane::gallery {

// One of every control of the library in each of its states, on one window, drawn from the
// program's skin folder: the first family on the left, the lists and pickers on the right. Nothing moves by itself, so a picture of it is stable.
class GalleryDialog : public TarnUI::MDialog {
public:
    static constexpr int kWidth = 1200;
    static constexpr int kHeight = 600;

    GalleryDialog();

    void InitUI(TarnUI::CRect rect) override;

    // How many controls the gallery made (for the tool's summary and the tests).
    int ControlCount() const { return m_count; }

private:
    TarnUI::MControl* Make(const wchar_t* className, int x, int y, int w, int h, const wchar_t* text = L"");
    // The four looks a pointer gives a control: as it is, hovered, pressed, or disabled.
    void Hover(TarnUI::MControl* control);
    void Press(TarnUI::MControl* control);

    void Buttons();
    void ChecksAndSwitches();
    void Texts();
    void Numbers();
    void ScrollingAndTabs();
    void Pictures();
    void ListsAndPickers();

    unsigned m_nextId = 100;
    int m_count = 0;
};

} // namespace corvane::gallery
