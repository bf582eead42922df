/*
 * Seeds a keyboard dialog with two examples by driving its own controls. It clicks the key whose
 * code is CapsLock in the key view and then the function picker's Escape item, just as a user
 * would. It also creates a four-event macro through the macro page's new command when the store
 * holds no macro. Each step returns quietly when a control, the macro page or a new macro is
 * missing.
 */
#include "programs/DemoExamples.h"

#include "app/KeyboardDlg.h"
#include "app/MacroPageRoutes.h"
#include "app/MainWindowIds.h"
#include "keys/UsKeyNames.h"
#include "keys/VirtualKeyName.h"
#include "store/ConfigStore.h"
#include "tarnui/keyboard/KeyFuncControl.h"
#include "tarnui/keyboard/KeyboardCtrl.h"

namespace corvane {

namespace {

constexpr unsigned CapsLock = 0x39;
constexpr unsigned Escape = 0x29;
constexpr unsigned PickerId = 69;

void RemapCapsLock(KeyboardDlg& dialog)
{
    auto* view = dynamic_cast<TarnUI::KeyboardCtrl*>(dialog.GetControl(MainId::KeyView));
    auto* picker = dynamic_cast<TarnUI::KeyFuncControl*>(dialog.GetControl(PickerId));
    // Without either control nothing is clicked.
    if (!view || !picker)
        return;
    // A click on the key, then one on the picker's Esc, as the user makes them.
    for (const TarnUI::KEY_INFO& key : view->GetKeyItems()) {
        if (key.code != CapsLock)
            continue;
        const TarnUI::CRect r = view->GetRealRect(key.rect);
        const TarnUI::CPoint at(view->GetRect().left + r.CenterPoint().x, view->GetRect().top + r.CenterPoint().y);
        view->OnControlMouseMove(0, at);
        view->OnControlLButtonDown(0, at);
        view->OnControlLButtonUp(0, at);
    }
    // The picker's item rects need only its origin added. The first Escape item is clicked and the
    // function ends.
    for (const TarnUI::FUNC_ITEM& item : picker->GetItems()) {
        if (item.data == static_cast<int>(Escape)) {
            const TarnUI::CPoint at(picker->GetRect().left + item.rect.CenterPoint().x,
                                    picker->GetRect().top + item.rect.CenterPoint().y);
            picker->OnControlMouseMove(0, at);
            picker->OnControlLButtonDown(0, at);
            picker->OnControlLButtonUp(0, at);
            return;
        }
    }
}

void AddCopyMacro(ConfigStore& store, MacroPageRoutes& macros)
{
    std::vector<MacroRecord> existing;
    store.GetMacros(existing);
    // Any existing macro stops this step, so the example goes only into a store without macros.
    if (!existing.empty())
        return;
    // The new command creates and selects a macro, whose id is read back from the page; 0 or less
    // means none was made.
    macros.OnMenuCommand(MacroPage::CommandNew);
    const int32_t macro = macros.Page().SelectedMacro();
    if (macro <= 0)
        return;
    const UsKeyNames names;
    const struct {
        int type;
        int virtual_key;
    } events[] = {{2, 162}, {2, 'C'}, {3, 'C'}, {3, 162}};
    std::vector<MacroEventRecord> records;
    for (const auto& e : events) {
        MacroEventRecord record;
        record.macro_id = macro;
        record.type = e.type;
        record.record_index = static_cast<int32_t>(records.size());
        record.desc = VirtualKeyName(names, e.virtual_key).name;
        record.value = e.virtual_key;
        record.delay_time = 50;
        records.push_back(record);
    }
    store.AddMacroEvents(records);
    // Load refreshes the page from the store so the new events show, and then the new macro is
    // selected again.
    macros.Load();
    macros.Page().SelectMacro(macro);
}

} // namespace

void AddDemoExamples(KeyboardDlg& dialog)
{
    MacroPageRoutes* macros = dialog.MacroPageOf();
    if (!macros)
        return;
    RemapCapsLock(dialog);
    AddCopyMacro(dialog.Core().Store(), *macros);
}

} // namespace corvane
