/*
 * ChooseFile answers file and ConfirmOverwrite answers overwrite, both set by the test beforehand;
 * selection, event list, editor input, key box, delay and enable states are kept in public fields
 * instead of logged. A test sets the answers, drives the page, then reads the fields or drains the
 * log with Take.
 */
#pragma once

#include "keys/KeyNameProvider.h"
#include "keys/MacroCapture.h"
#include "keys/MacroPageView.h"

#include <string>
#include <vector>

namespace corvane::test {

// The macro page's view and desktop side: list and message calls go to a log, the other
// controls keep their state for the test to read or set, and keys are fed by hand on a clock
// that moves only when told.
class RecordingMacroPage : public MacroPageView, public MacroCapture {
public:
    void ResetMacros() override { Log("ResetMacros"); }
    void AddMacro(const tarn::CString& text, int32_t macro) override
    {
        Log("AddMacro " + text.ToUtf8() + " " + std::to_string(macro));
    }
    void DeleteMacro(int index) override { Log("DeleteMacro " + std::to_string(index)); }
    void SetMacroText(int index, const tarn::CString& text) override
    {
        Log("SetMacroText " + std::to_string(index) + " " + text.ToUtf8());
    }
    // Kept, not logged, so a test reads it from selected.
    void SetMacroSel(int index) override { selected = index; }
    void EditMacroName(int index) override { Log("EditMacroName " + std::to_string(index)); }
    void OfferMenu(const tarn::CString& text, int command) override
    {
        Log("Menu " + text.ToUtf8() + "=" + std::to_string(command));
    }
    // Each call replaces both the list and its selection.
    void ShowEvents(const std::vector<MacroEventRecord>& items, int sel) override
    {
        events = items;
        selectedEvent = sel;
    }
    void ShowEditorInput(int button) override { editorInput = button; }
    void SetKeyBoxText(const tarn::CString& text) override { keyBox = text; }
    tarn::CString RepeatText() override { return repeat; }
    // Stored so that RepeatText reads back what the page wrote, and logged so a test sees when the
    // page rewrote it.
    void SetRepeatText(const tarn::CString& text) override
    {
        repeat = text;
        Log("SetRepeatText " + text.ToUtf8());
    }
    int DelayMode() override { return mode; }
    void SetDelayMode(int m) override { mode = m; }
    tarn::CString FixedDelayText() override { return fixedDelay; }
    void SetFixedDelayText(const tarn::CString& text) override { fixedDelay = text; }
    void EnableFixedDelay(bool enable) override { fixedEnabled = enable; }
    void EnableControls(bool enable) override { controlsEnabled = enable; }
    void ShowRecording(bool on) override { Log(on ? "ShowRecording on" : "ShowRecording off"); }
    void ShowMessage(const tarn::CString& text, const tarn::CString& title) override
    {
        Log("Message " + text.ToUtf8() + " / " + title.ToUtf8());
    }
    // Logs which dialog, with its filter name and pattern, and answers file, which holds no path
    // unless the test set one.
    std::optional<std::filesystem::path> ChooseFile(bool save, const tarn::CString& filterName,
                                                    const tarn::CString& pattern) override
    {
        Log(std::string(save ? "Save " : "Open ") + filterName.ToUtf8() + " " + pattern.ToUtf8());
        return file;
    }
    bool ConfirmOverwrite(const std::filesystem::path&) override
    {
        Log("ConfirmOverwrite");
        return overwrite;
    }

    // With grabHeld set the capture refuses and keeps no callback, so later Hook calls reach
    // nothing.
    bool StartCapture(std::function<void(const HookKey&)> onKey) override
    {
        if (grabHeld)
            return false;
        hook = std::move(onKey);
        return true;
    }
    void StopCapture() override { hook = nullptr; }
    // Stores the callback in raw for a test to call directly.
    bool StartRawWatch(std::function<void(const RawKeyEvent&)> onKey) override
    {
        raw = std::move(onKey);
        return true;
    }
    void StopRawWatch() override { raw = nullptr; }
    uint64_t NowMs() const override { return now; }

    // A key as the hook reports it, `ms` after the one before.
    void Hook(uint32_t ms, uint32_t message, uint32_t vk, uint32_t scan = 0, uint32_t flags = 0)
    {
        // The clock moves even when no capture is running, so a gap before capture starts still
        // counts; Hook(120, ...) at 5000 stamps the key at 5120.
        now += ms;
        if (hook)
            hook(HookKey{message, vk, scan, flags});
    }

    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    int selected = -1;
    std::vector<MacroEventRecord> events;
    int selectedEvent = -1;
    int editorInput = 0;
    tarn::CString keyBox;
    tarn::CString repeat;
    int mode = 1;
    tarn::CString fixedDelay;
    bool fixedEnabled = false;
    bool controlsEnabled = false;
    std::optional<std::filesystem::path> file;
    bool overwrite = true;
    bool grabHeld = false;
    std::function<void(const HookKey&)> hook;
    std::function<void(const RawKeyEvent&)> raw;
    uint64_t now = 5000;

private:
    void Log(std::string line) { log.push_back(std::move(line)); }
    std::vector<std::string> log;
};

// Every key named "K<vk>" by its scan code, which is the virtual key itself.
class PlainKeyNames : public KeyNameProvider {
public:
    // Virtual keys 0 to 255 map to themselves as scan codes, others to 0.
    int ScanCode(int virtual_key) const override { return virtual_key < 256 ? virtual_key : 0; }
    tarn::CString ScanCodeName(int32_t key_param) const override
    {
        // The scan code sits in bits 16 to 23 of key_param: 0x1E0000 gives 30 and the name "K30",
        // and a zero scan gives an empty name.
        const int scan = (key_param >> 16) & 0xFF;
        return scan == 0 ? tarn::CString() : tarn::CString::Formatted(L"K%d", scan);
    }
};

} // namespace corvane::test
