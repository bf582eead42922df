/*
 * Plays every interface the key page talks to and turns each call into one line of a shared log.
 * The calls that answer return what the test set beforehand: the selected key, the message answer,
 * the dialog result and the pressed picker entry. A test sets these, drives the page, then drains
 * the log with Take.
 */
#pragma once

#include "keys/FunctionPickerView.h"
#include "keys/KeyPageDialogs.h"
#include "keys/KeyboardKeysView.h"
#include "keys/SoftwareKeyTable.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

// Every view, dialog and key-table call of the key page, one line each in one log, so a test
// sees what happened and in which order.
class RecordingKeyPage : public KeyboardKeysView, public FunctionPickerView, public KeyPageDialogs,
                         public SoftwareKeyTable {
public:
    int GetSelectedKey() override { return selected; }
    // Also forgets the selected key, so a later GetSelectedKey answers 0.
    void ClearSelection() override
    {
        selected = 0;
        Log("ClearSelection");
    }
    void SetKeyCheck(int key, int check) override { Log("SetKeyCheck " + std::to_string(key) + " " + std::to_string(check)); }
    void ResetAllItemCheck(int check) override { Log("ResetAllItemCheck " + std::to_string(check)); }
    void ResetTipKey() override { Log("ResetTipKey"); }
    void SetTipKey(int key, const tarn::CString& title, const tarn::CString& text) override
    {
        Log("SetTipKey " + std::to_string(key) + " [" + title.ToUtf8() + "] [" + text.ToUtf8() + "]");
    }
    void Redraw() override { Log("Redraw"); }

    // Logged as "Highlight" with the data and both keys; it also drops the pressed entry, so
    // GetCurItemData answers false until Press is called again.
    void SetItemCheckByItemData(int data, int key, int key2) override
    {
        Log("Highlight " + std::to_string(data) + " " + std::to_string(key) + " " + std::to_string(key2));
        pressed.reset();
    }
    bool GetCurItemData(PickerEntry& entry) override
    {
        if (!pressed)
            return false;
        entry = *pressed;
        return true;
    }

    int ShowMessage(const tarn::CString& text, const tarn::CString& title, int type) override
    {
        Log("Message " + text.ToUtf8() + " / " + title.ToUtf8() + " type " + std::to_string(type));
        // Answers with answer, which is 1 unless the test changes it.
        return answer;
    }
    void OpenKeyMenu(const std::vector<KeyMenuItem>& items) override
    {
        std::string line = "Menu";
        // The whole menu becomes one line, such as "Menu Copy=3 Paste=4", so item order shows in a
        // single log entry.
        for (const KeyMenuItem& item : items)
            line += " " + item.text.ToUtf8() + "=" + std::to_string(item.command);
        Log(line);
    }
    int RunCustomKeyDialog(int key, int32_t profile, int category) override
    {
        Log("CustomKeyDialog " + std::to_string(key) + " " + std::to_string(profile) + " " + std::to_string(category));
        return dialogResult;
    }

    void ApplySoftwareKeyTable(int32_t profile, int32_t layer) override
    {
        Log("ApplySoftwareKeyTable " + std::to_string(profile) + " " + std::to_string(layer));
    }

    // The picker entry the user pressed, until the next highlight.
    void Press(int data, const wchar_t* name, int key = 0, int key2 = 0) { pressed = PickerEntry{data, key, key2, name}; }
    // Swaps the log out, so each call returns only the lines since the previous one and leaves the
    // log empty.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    int selected = 0;
    int answer = 1;
    int dialogResult = 0;
    std::optional<PickerEntry> pressed;
    std::vector<std::string> log;

private:
    void Log(std::string line) { log.push_back(std::move(line)); }
};

} // namespace corvane::test
