// The main window's custom key and macro pages: their controllers, routes and loads.
#include "app/KeyboardDlg.h"

#include "app/CUIMessageBox.h"
#include "app/KeyPageRoutes.h"
#include "app/MacroPageRoutes.h"
#include "app/MainWindowIds.h"
#include "app/WindowMessages.h"
#include "profiles/BlockedWords.h"
#include "tarnui/keyboard/KeyboardCtrl.h"

namespace corvane {

namespace {

// Bits of the layout's FeatureFlags value: bit 1 enables the key page and bit 2 the macro page, so
// flags 3 load both and flags 2 only the macro list.
constexpr int KeyPageFlag = 1;
constexpr int MacroPageFlag = 2;

} // namespace

void KeyboardDlg::MakeKeyAndMacroPages()
{
    // One blocked-words list, read from the program directory, is handed to both the key page and
    // the macro page controllers.
    const BlockedWords blocked = BlockedWords::Load(m_context.programDir / BlockedWords::FileName);
    KeyPageRoutes::Window window{
        *this,
        [this](const tarn::CString& text, const tarn::CString& title, int type) { return ShowMessageBox(text, title, type); },
        [this] { QueueTaskWithWait(TaskCode::UploadKeys); },
        [this](const tarn::CString&, int32_t macro) {
            // The macro page is built after the key page, so this check happens at call time; a
            // macro added while m_macroPage is still null is dropped.
            if (m_macroPage)
                m_macroPage->AddMacro(macro);
        }};
    KeyboardViewAdapter* keys = nullptr;
    // The key page is given the adapter whose control is the KeyView control; if none matches,
    // keys stays null and is passed on that way.
    for (const auto& adapter : m_keyboards) {
        if (static_cast<TarnUI::MControl*>(&adapter->Control()) == GetControl(MainId::KeyView))
            keys = adapter.get();
    }
    m_keyPage = KeyPageRoutes::Create(std::move(window), *m_core, m_texts, keys, blocked);
    // The macro page needs the key page's Keys(), so it exists only when Create returned a key
    // page; RouteKeyAndMacroPages then handles nothing unless both exist.
    if (m_keyPage) {
        m_macroPage = std::make_unique<MacroPageRoutes>(
            *this, m_core->Store(), m_texts, m_keyPage->Keys(), blocked,
            [this](const tarn::CString& text, const tarn::CString& title) {
                ShowMessageBox(text, title, CUIMessageBox::OneButton);
            });
    }
}

void KeyboardDlg::LoadKeyAndMacroPages()
{
    const int flags = m_core->GetLayout().FeatureFlags();
    // The macro list loads before the key page whenever both flags are set.
    if ((flags & MacroPageFlag) && m_macroPage)
        m_macroPage->Load();
    if ((flags & KeyPageFlag) && m_keyPage)
        m_keyPage->Load();
}

bool KeyboardDlg::RouteKeyAndMacroPages(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam)
{
    if (!m_keyPage || !m_macroPage)
        return false;
    // Menus post their command in lParam; other senders may put it in wParam.
    const int command = static_cast<int>(lparam != 0 ? lparam : static_cast<tarn::LPARAM>(wparam));
    switch (id) {
    case WindowMessage::RunKeyAction:
        // Unlike the menu cases, the action number comes from lParam alone, with no fallback to
        // wParam.
        m_keyPage->RunKeyAction(static_cast<int>(lparam));
        return true;
    case WindowMessage::KeyMenuCommand:
        m_keyPage->OnMenuCommand(command);
        return true;
    case WindowMessage::MacroMenuCommand:
        m_macroPage->OnMenuCommand(command);
        return true;
    default:
        // The key page sees the message first; the macro page is asked only when the key page
        // returns false.
        return m_keyPage->OnMessage(id, code, wparam, lparam) || m_macroPage->OnMessage(id, code, wparam, lparam);
    }
}

} // namespace corvane
