/*
 * A fuzz harness that imports arbitrary bytes as a macro file, exports the result and imports that
 * text again. It aborts when the export does not parse or when the two imported macros differ. One
 * store is shared across runs and renewed by FuzzStore.
 */
#include "fuzz/FuzzStore.h"
#include "keys/MacroFile.h"
#include "store/ConfigStore.h"
#include "xml/XmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<corvane::MacroEventRecord> Events(corvane::ConfigStore& store, int32_t macro)
{
    std::vector<corvane::MacroEventRecord> events;
    store.GetMacroEvents(macro, events);
    return events;
}

// Compares five fields of each event, pairwise in order.
bool SameEvents(const std::vector<corvane::MacroEventRecord>& a, const std::vector<corvane::MacroEventRecord>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].desc != b[i].desc || a[i].type != b[i].type || a[i].value != b[i].value
            || a[i].delay_time != b[i].delay_time || a[i].record_index != b[i].record_index)
            return false;
    }
    return true;
}

} // namespace

// Imports arbitrary bytes as a macro file; whatever was imported must export and import again
// unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static corvane::fuzz::FuzzStore fuzz("macro");
    corvane::ConfigStore& store = fuzz.Next();
    corvane::XmlDocument doc;
    // Bytes that are not a document, or that import no macro, are skipped rather than reported.
    if (!doc.LoadFromMemory({reinterpret_cast<const std::byte*>(data), size}))
        return 0;
    const auto first = corvane::MacroFile::ReadDocument(store, doc, L"fuzz");
    if (first.macro <= 0)
        return 0;
    const std::string text = corvane::MacroFile::ExportText(store, first.macro);
    corvane::XmlDocument again;
    if (!again.LoadFromMemory({reinterpret_cast<const std::byte*>(text.data()), text.size()}))
        std::abort();
    const auto second = corvane::MacroFile::ReadDocument(store, again, L"fuzz");
    corvane::MacroRecord a, b;
    if (second.macro <= 0 || !store.GetMacro(first.macro, a) || !store.GetMacro(second.macro, b)
        || a.play_times != b.play_times || a.delay_type != b.delay_type || a.delay_time != b.delay_time
        || !SameEvents(Events(store, first.macro), Events(store, second.macro)))
        std::abort();
    return 0;
}
