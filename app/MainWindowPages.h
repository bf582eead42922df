#pragma once

#include "tarnui/platform/CRect.h"
#include "tarnui/platform/CString.h"

#include <functional>
#include <utility>
#include <vector>

namespace TarnUI {
class MControl;
class MDialog;
class MTabCtrl;
} // namespace TarnUI

namespace corvane {

// The main window's controls: every one created once, in order, with its class, id, picture and
// text, and placed on the window's fixed 1280 x 720 grid.
class MainWindowPages {
public:
    using Texts = std::function<tarn::CString(int)>;
    // Tab position -> item id, title text, tab icon, page container, page icon.
    struct Tab {
        unsigned item;
        int title;
        const wchar_t* icon;
        unsigned page;
        const wchar_t* pageIcon;
    };
    static const Tab Tabs[5];

    MainWindowPages(TarnUI::MDialog& dialog, Texts texts) : m_dialog(dialog), m_texts(std::move(texts)) {}

    // A control's text: a number of the language file (taken again by ApplyTexts) or fixed.
    struct Caption {
        Caption(int n) : number(n) {}
        Caption(const wchar_t* text) : literal(text) {}
        Caption(tarn::CString text) : literal(std::move(text)) {}
        int number = 0;
        tarn::CString literal;
    };

    // `closeTip` is the close button's tooltip text number.
    void Build(int closeTip, int language, bool autostart);
    // Every caption and tooltip taken from the language file, taken again.
    void ApplyTexts();
    void Layout(tarn::CRect client);
    // After the tab items change: the settings tab back at the bottom of the bar.
    void PlaceSettingsTab();

    TarnUI::MTabCtrl* TabBar();
    TarnUI::MControl* Find(unsigned id);

private:
    // Makes a control on a page container (null: the dialog); null when the class is unknown.
    TarnUI::MControl* Make(unsigned page, const wchar_t* cls, unsigned id, const tarn::CString& text = {},
                           bool visible = true);
    void Picture(unsigned page, unsigned id, const wchar_t* file, int frames = 1, bool visible = true);
    void Label(unsigned page, unsigned id, const Caption& text, uint32_t colour = 0xFFFFFFFF, unsigned align = 0);
    void Button(unsigned page, const wchar_t* cls, unsigned id, const wchar_t* file, int frames, const Caption& text,
                const Caption& tip = Caption(L""));
    tarn::CString Resolve(const Caption& caption) const;
    void Area(unsigned page, unsigned id, bool visible = true);
    void BuildHeader(int closeTip);
    void BuildTabs();
    void BuildHome();
    void BuildKeyPage();
    void BuildMacroPage();
    void BuildLightPage();
    void BuildSettingsPage(int language, bool autostart);
    void Place(unsigned id, tarn::CRect rect);

    TarnUI::MDialog& m_dialog;
    Texts m_texts;
    std::vector<std::pair<unsigned, int>> m_titles; // control id, text number
    std::vector<std::pair<unsigned, int>> m_tips;
};

} // namespace corvane
