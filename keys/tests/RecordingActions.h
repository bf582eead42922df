/*
 * Stands in for the actions of a stored row: each call appends one "kind value" line to calls and
 * answers succeed, so a test reads what ran and in which order.
 */
#pragma once

#include "keys/OtherDataActions.h"

#include <string>
#include <vector>

namespace corvane::test {

// Records each call as one line.
class RecordingActions : public OtherDataActions {
public:
    bool StartProgram(const tarn::CString& path) override { return Record("program " + path.ToUtf8()); }
    bool OpenWebAddress(const tarn::CString& url) override { return Record("web " + url.ToUtf8()); }
    bool PasteText(const tarn::CString& text) override { return Record("paste " + text.ToUtf8()); }
    bool SwitchProfile(int number) override { return Record("profile " + std::to_string(number)); }

    std::vector<std::string> calls;
    // Set false to make every later call report failure.
    bool succeed = true;

private:
    bool Record(std::string call)
    {
        calls.push_back(std::move(call));
        return succeed;
    }
};

} // namespace corvane::test
