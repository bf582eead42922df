/*
 * Adapts the key-function picker to FunctionPickerView. Fill builds the items once and names the
 * media entries in the current language. The other two calls pass straight through to the control.
 */
#include "app/FunctionPickerAdapter.h"

#include "keys/PickerCatalogue.h"
#include "tarnui/keyboard/KeyFuncControl.h"
#include "tarnui/keyboard/MediaIcons.h"

namespace corvane {

void FunctionPickerAdapter::Fill(const UiTexts& texts)
{
    // Items are built only while the picker is empty, so a second Fill after a language change
    // just renames them.
    if (m_picker.GetItemCount() == 0)
        m_picker.InitItemInfo();
    for (const tarn::MediaIcon& media : tarn::kMediaIcons) {
        PickerEntry entry;
        // A media value with no picker entry keeps its present description.
        if (PickerEntryFor(media.value, texts, entry))
            m_picker.SetItemDesc(media.value, entry.name);
    }
}

void FunctionPickerAdapter::SetItemCheckByItemData(int data, int key, int key2)
{
    m_picker.SetItemCheckByItemData(data, key, key2);
}

bool FunctionPickerAdapter::GetCurItemData(PickerEntry& entry)
{
    // The first value the control writes is not used.
    int first = 0;
    return m_picker.GetCurItemData(first, entry.data, entry.key, entry.key2, entry.name);
}

} // namespace corvane
