/*
 * Test doubles for the profile page. FakeProfileTexts answers each text lookup with a predictable
 * string. RecordingProfilePage implements the list box, dialogs, key page and file windows as one
 * object that logs every call as a line. Tests hand this page to each role, read the calls in
 * order with Take, and steer its replies through answer, overwrite and chosen.
 */
#pragma once

#include "profiles/ProfileDialogs.h"
#include "profiles/ProfileFileViews.h"
#include "profiles/ProfileKeys.h"
#include "profiles/ProfileListBox.h"
#include "store/TextLookup.h"

#include <optional>
#include <string>
#include <vector>

namespace corvane::test {

// Text n reads "T<n>", except the word for profile, which is the language's.
class FakeProfileTexts : public TextLookup {
public:
    // 65 equals ProfileList::ProfileWordText, so only the profile word can be set per test. The
    // first parameter is ignored, so each text source reads alike.
    tarn::CString LoadText(std::wstring_view, int number) override
    {
        return number == 65 ? word : tarn::CString::Formatted(L"T%d", number);
    }
    tarn::CString word = L"Profile";
};

// Every call of the profile page's list, dialogs, key page and file windows, one line each.
class RecordingProfilePage : public ProfileListBox, public ProfileDialogs, public ProfileKeys, public ProfileFileViews {
public:
    void ResetContent() override { Log("ResetContent"); }
    void AddString(const tarn::CString& text, int32_t profile) override
    {
        Log("AddString " + text.ToUtf8() + " " + std::to_string(profile));
    }
    void DeleteString(int index) override { Log("DeleteString " + std::to_string(index)); }
    void SetItemText(int index, const tarn::CString& text) override
    {
        Log("SetItemText " + std::to_string(index) + " " + text.ToUtf8());
    }
    void SetCurSel(int index) override { Log("SetCurSel " + std::to_string(index)); }
    void ShowEdit(int index) override { Log("ShowEdit " + std::to_string(index)); }
    void EnableKeyView(bool enable) override { Log(enable ? "EnableKeyView 1" : "EnableKeyView 0"); }

    int ShowMessage(const tarn::CString& text, const tarn::CString& title, int type) override
    {
        Log("Message " + text.ToUtf8() + " / " + title.ToUtf8() + " type " + std::to_string(type));
        // Every message box answers the same value; the list tests use 1 as yes and 2 as no.
        return answer;
    }
    void QueueKeyTableUploadWithWait() override { Log("QueueTask 6"); } // the worker's number

    void LoadProfileKeys(int32_t profile) override { Log("LoadProfileKeys " + std::to_string(profile)); }
    void ApplyKeyChanges() override { Log("ApplyKeyChanges"); }

    std::optional<std::filesystem::path> ChooseFile(bool save, const tarn::CString& filter,
                                                    const tarn::CString& pattern) override
    {
        Log(std::string(save ? "Save " : "Open ") + filter.ToUtf8() + " " + pattern.ToUtf8());
        // Save and open both return chosen, and an empty one stands for a cancelled dialog.
        return chosen;
    }
    bool ConfirmOverwrite(const std::filesystem::path&) override
    {
        Log("ConfirmOverwrite");
        return overwrite;
    }
    void ShowSystemMessage(const tarn::CString& text, const tarn::CString& caption) override
    {
        Log("SystemMessage " + text.ToUtf8() + " / " + caption.ToUtf8());
    }
    void AddMacroToList(const tarn::CString& name, int32_t macro) override
    {
        Log("AddMacro " + name.ToUtf8() + " " + std::to_string(macro));
    }

    // The swap empties the log, so each Take returns only the calls made since the previous one.
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    // By default messages answer 1, overwrites are allowed and no file is chosen.
    int answer = 1;
    bool overwrite = true;
    std::optional<std::filesystem::path> chosen;
    std::vector<std::string> log;

private:
    void Log(std::string line) { log.push_back(std::move(line)); }
};

} // namespace corvane::test
