#pragma once

#include "store/StoreRecords.h"

#include <cstdint>
#include <vector>

namespace corvane {

class XmlDocument;

// A macro's events as the `item` elements of macro and profile files, which both carry them
// alike. Written after the position at the current level of the document.
void AddMacroItems(XmlDocument& doc, const std::vector<MacroEventRecord>& events);

// Every `item` after the position at the current level, in file order, as events of `macro`
// numbered from 0; a missing or non-numeric attribute reads as 0.
std::vector<MacroEventRecord> ReadMacroItems(XmlDocument& doc, int32_t macro);

} // namespace corvane
