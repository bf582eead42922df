/*
 * Routes the main window's notifications for controls 196 to 234 to the macro page's logic.
 * Notification codes and the list controls' row parameters become its calls. The constructor wires
 * that logic to the adapter, the desktop capture and the layout-based key names, which are kept as
 * sibling members. ApplyTexts and AddMacro reload the list and then restore or set the selected
 * macro.
 */
#include "app/MacroPageRoutes.h"

#include "profiles/BlockedWords.h"
#include "tarnui/controls/CRecordList.h"
#include "tarnui/controls/DListBox.h"
#include "tarnui/platform/x11/X11KeyLayout.h"
#include "tarnui/windows/MDialog.h"

namespace corvane {

namespace {

// These are notification codes as they arrive in OnMessage's code argument.
constexpr unsigned Pressed = 1, Click = 2, RightClick = 5, EditEnded = 29, EditBegins = 30;
// These ids have a handler of their own. Any other id of the page is either a button or is
// swallowed.
constexpr unsigned MacroList = 198, KeyBox = 204, RepeatBox = 214, EventList = 233;

// The buttons whose click is a command of the page (207 and 225 have none).
bool IsPageButton(unsigned id)
{
    return (id >= 201 && id <= 203) || (id >= 208 && id <= 213) || (id >= 216 && id <= 218) || id == 221 || id == 222
           || (id >= 226 && id <= 228) || id == 234;
}

} // namespace

// Members are initialised in declaration order. m_view, m_capture and m_names are therefore built
// before m_page takes references to them. Moving m_page above them in the header would hand it
// unbuilt objects.
MacroPageRoutes::MacroPageRoutes(TarnUI::MDialog& window, ConfigStore& store, const UiTexts& texts,
                                 KeyAssignment& keys, const BlockedWords& blocked, MacroPageAdapter::ShowBox showMessage)
    : m_window(window),
      m_view(window, texts, std::move(showMessage)),
      m_names(tarn::X11KeyLayout::Characters()),
      m_page(store, texts, m_names, m_view, m_capture, keys,
             [blocked](const tarn::CString& name) { return blocked.Contains(name); })
{
}

bool MacroPageRoutes::OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam)
{
    switch (id) {
    case MacroList:
        if (code == Pressed) {
            // The clicked row arrives in wparam.
            m_page.OnListSelect(static_cast<int>(static_cast<long>(wparam)));
        } else if (code == RightClick) {
            m_page.OnListRightClick();
        } else if (code == EditEnded) {
            // When an in-place rename ends, lparam is the edited row, and its new name is read
            // back from the list. Nothing happens if the control is not a DListBox.
            if (auto* list = dynamic_cast<TarnUI::DListBox*>(m_window.GetControl(MacroList)))
                m_page.FinishRename(list->GetItemText(static_cast<int>(lparam)));
        }
        return true;
    case KeyBox:
        if (code == EditBegins)
            m_page.KeyBoxBegin();
        else if (code == EditEnded)
            m_page.KeyBoxEnd();
        return true;
    case RepeatBox:
        if (code == EditEnded)
            m_page.StorePlayback();
        return true;
    case EventList: {
        // The control is looked up before the code is examined. Only the edit branch uses it, and
        // a null result just skips that branch.
        auto* list = dynamic_cast<TarnUI::CRecordList*>(m_window.GetControl(EventList));
        if (code == Pressed) {
            m_page.SelectEvent(static_cast<int>(static_cast<long>(wparam)));
        } else if (code == EditEnded && list && list->GetCurSel() >= 0) {
            // lparam is the row whose delay was edited. It is checked against the item count, then
            // selected first so that SetEventDelay applies to that row.
            const int row = static_cast<int>(lparam);
            const std::vector<TarnUI::RecordItem*> items = list->GetRecordItems();
            if (row >= 0 && static_cast<size_t>(row) < items.size()) {
                m_page.SelectEvent(row);
                m_page.SetEventDelay(items[static_cast<size_t>(row)]->delay);
            }
        }
        return true;
    }
    default:
        // The page's ids that have no handler, such as 207, 225, the labels and the edit boxes,
        // are still reported as handled. Ids outside 196 to 234 return false so that other pages
        // can take them.
        if (!IsPageButton(id))
            return id >= 196 && id <= 234;
        if (code == Click)
            m_page.OnCommand(static_cast<int>(id));
        return true;
    }
}

void MacroPageRoutes::ApplyTexts()
{
    m_view.FillEditorLists();
    // Load shows the first macro, so the current selection is read beforehand and restored
    // afterwards. A value of 0 or below restores nothing and leaves the first macro shown.
    const int32_t shown = m_page.SelectedMacro();
    m_page.Load();
    if (shown > 0)
        m_page.SelectMacro(shown);
}

void MacroPageRoutes::AddMacro(int32_t macro)
{
    // The list is reloaded so the new macro is in it before SelectMacro looks for it.
    m_page.Load();
    m_page.SelectMacro(macro);
}

} // namespace corvane
