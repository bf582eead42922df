/*
 * Connects the macro page's interface to the main window's controls. Each override reads or writes
 * a control of the window that is found by its id. Message boxes go through a callback that is
 * supplied at construction. FillEditorLists has to run once the controls exist and again after
 * every language change, because the lists hold texts in the current language. The adapter holds
 * no control pointers, so the private helpers look a control up by its id on each call.
 */
#pragma once

#include "keys/MacroPageView.h"

#include <functional>

namespace TarnUI {
class MDialog;
class MControl;
} // namespace TarnUI

namespace corvane {

class UiTexts;

// The macro page's controls (198 to 234) as the macro page's logic drives them, with its
// message boxes, menu and file dialogs over the main window.
class MacroPageAdapter : public MacroPageView {
public:
    using ShowBox = std::function<void(const tarn::CString& text, const tarn::CString& title)>;

    // The adapter keeps references to window and texts, so both must outlive it. showMessage is
    // stored as m_showMessage.
    MacroPageAdapter(TarnUI::MDialog& window, const UiTexts& texts, ShowBox showMessage);

    // The event editor's two drop-down lists in the current language; again after a change.
    void FillEditorLists();

    void ResetMacros() override;
    void AddMacro(const tarn::CString& text, int32_t macro) override;
    void DeleteMacro(int index) override;
    void SetMacroText(int index, const tarn::CString& text) override;
    void SetMacroSel(int index) override;
    void EditMacroName(int index) override;
    void OfferMenu(const tarn::CString& text, int command) override;
    void ShowEvents(const std::vector<MacroEventRecord>& items, int selected) override;
    void ShowEditorInput(int button) override;
    void SetKeyBoxText(const tarn::CString& text) override;
    tarn::CString RepeatText() override;
    void SetRepeatText(const tarn::CString& text) override;
    int DelayMode() override;
    void SetDelayMode(int mode) override;
    tarn::CString FixedDelayText() override;
    void SetFixedDelayText(const tarn::CString& text) override;
    void EnableFixedDelay(bool enable) override;
    void EnableControls(bool enable) override;
    void ShowRecording(bool recording) override;
    void ShowMessage(const tarn::CString& text, const tarn::CString& title) override;
    std::optional<std::filesystem::path> ChooseFile(bool save, const tarn::CString& filterName,
                                                    const tarn::CString& pattern) override;
    bool ConfirmOverwrite(const std::filesystem::path&) override { return true; }

private:
    // These private helpers each address one control of the window by its id.
    TarnUI::MControl* Control(unsigned id);
    tarn::CString EditText(unsigned id);
    void SetEditText(unsigned id, const tarn::CString& text);
    void Show(unsigned id, bool visible);
    void Enable(unsigned id, bool enable);

    TarnUI::MDialog& m_window;
    const UiTexts& m_texts;
    ShowBox m_showMessage;
    bool m_recording = false;
};

} // namespace corvane
