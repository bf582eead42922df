#pragma once

#include "keys/KeyAssignment.h"
#include "keys/MacroCapture.h"
#include "keys/MacroPage.h"
#include "keys/MacroPageView.h"
#include "keys/KeyNameProvider.h"
#include "tools/corvanectl/ProfileRun.h"

#include <cstdio>
#include <memory>

namespace corvane::ctl {

// The program's macro page as the tool stands it up: the page over the store with the current
// profile's key page behind it, its controls kept as plain values, the file dialogs answered
// with the command's file, and the keyboard replaced by a script of hook keys.
class MacroRun : public MacroPageView, public MacroCapture {
public:
    explicit MacroRun(const CommandLine& cmd);
    ~MacroRun() override;

    // Opens the database and loads the macro list; 0, or the exit status after a message.
    int Open(std::FILE* err);

    MacroPage& Page() { return *m_page; }
    ProfileRun& Profiles() { return m_profiles; }

    // One "macro ID NAME SHOWN PLAY_TIMES DELAY_TYPE DELAY_TIME ACTIONS" line per macro in
    // table order, or only the line of `only`.
    void PrintMacros(std::FILE* out, int32_t only = 0);
    // The macro's line, then one "event INDEX TYPE VK DELAY DESC" line per event.
    void PrintMacro(std::FILE* out, int32_t macro);
    // The last message the page would have shown, on `err`; answers 1.
    int Refused(std::FILE* err, const char* fallback);
    // Feeds a key as the hook would at `at_ms` on the recorder's clock.
    void FeedKey(uint64_t at_ms, const HookKey& key);

    // The controls' contents, which a command sets before it acts.
    tarn::CString repeat;
    int delayMode = 1;
    tarn::CString fixedDelay;
    std::optional<std::filesystem::path> file;

    // MacroPageView
    void ResetMacros() override {}
    void AddMacro(const tarn::CString&, int32_t) override {}
    void DeleteMacro(int) override {}
    void SetMacroText(int, const tarn::CString&) override {}
    void SetMacroSel(int) override {}
    void EditMacroName(int) override {}
    void OfferMenu(const tarn::CString&, int) override {}
    void ShowEvents(const std::vector<MacroEventRecord>&, int) override {}
    void ShowEditorInput(int) override {}
    void SetKeyBoxText(const tarn::CString&) override {}
    tarn::CString RepeatText() override { return repeat; }
    void SetRepeatText(const tarn::CString& text) override { repeat = text; }
    int DelayMode() override { return delayMode; }
    void SetDelayMode(int mode) override { delayMode = mode; }
    tarn::CString FixedDelayText() override { return fixedDelay; }
    void SetFixedDelayText(const tarn::CString& text) override { fixedDelay = text; }
    void EnableFixedDelay(bool) override {}
    void EnableControls(bool) override {}
    void ShowRecording(bool) override {}
    void ShowMessage(const tarn::CString& text, const tarn::CString&) override { m_message = text; }
    std::optional<std::filesystem::path> ChooseFile(bool, const tarn::CString&, const tarn::CString&) override
    {
        return file;
    }
    bool ConfirmOverwrite(const std::filesystem::path&) override { return true; }

    // MacroCapture
    bool StartCapture(std::function<void(const HookKey&)> onKey) override;
    void StopCapture() override { m_hook = nullptr; }
    bool StartRawWatch(std::function<void(const RawKeyEvent&)>) override { return false; }
    void StopRawWatch() override {}
    uint64_t NowMs() const override { return m_now; }

private:
    ProfileRun m_profiles;
    std::unique_ptr<KeyNameProvider> m_names;
    std::unique_ptr<KeyAssignment> m_keys;
    std::unique_ptr<MacroPage> m_page;
    std::function<void(const HookKey&)> m_hook;
    uint64_t m_now = 0;
    tarn::CString m_message;
};

} // namespace corvane::ctl
