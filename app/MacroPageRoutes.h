#pragma once

#include "app/DesktopMacroCapture.h"
#include "app/MacroPageAdapter.h"
#include "keys/LayoutKeyNames.h"
#include "keys/MacroPage.h"
#include "tarnui/platform/WinTypes.h"

namespace TarnUI {
class MDialog;
}

namespace corvane {

class BlockedWords;
class ConfigStore;
class KeyAssignment;
class UiTexts;

// The macro page on the main window: its controls' notifications and the list's menu
// (message 1827) go to the macro page's logic, which records through the desktop's keyboard.
class MacroPageRoutes {
public:
    MacroPageRoutes(TarnUI::MDialog& window, ConfigStore& store, const UiTexts& texts, KeyAssignment& keys,
                    const BlockedWords& blocked, MacroPageAdapter::ShowBox showMessage);

    // A control notification; false when it is not one of this page's.
    bool OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam);
    void OnMenuCommand(int command) { m_page.OnCommand(command); }
    // The list from the store, the first macro shown.
    void Load() { m_page.Load(); }
    // After a language change: the editor's lists and the list's names in the new language.
    void ApplyTexts();
    // A macro made elsewhere (a profile import) joins the list, selected.
    void AddMacro(int32_t macro);

    MacroPage& Page() { return m_page; }

private:
    TarnUI::MDialog& m_window;
    MacroPageAdapter m_view;
    DesktopMacroCapture m_capture;
    LayoutKeyNames m_names;
    MacroPage m_page;
};

} // namespace corvane
