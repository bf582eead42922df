/*
 * Converts a macro's event records to and from `item` elements of an XmlDocument. Writing adds one
 * element per event carrying desc, type, value and delay_time; reading walks the matching elements
 * back into records.
 */
#include "store/MacroItemsXml.h"

#include "tarnui/platform/Numbers.h"
#include "xml/XmlDocument.h"

namespace corvane {

void AddMacroItems(XmlDocument& doc, const std::vector<MacroEventRecord>& events)
{
    for (const MacroEventRecord& e : events) {
        doc.AddElem("item");
        doc.SetAttrib("desc", e.desc);
        doc.SetAttrib("type", e.type);
        doc.SetAttrib("value", e.value);
        doc.SetAttrib("delay_time", e.delay_time);
    }
}

std::vector<MacroEventRecord> ReadMacroItems(XmlDocument& doc, int32_t macro)
{
    auto number = [&](std::string_view name) { return tarn::ReadDecimal(doc.GetAttrib(name).view()); };
    std::vector<MacroEventRecord> events;
    while (doc.FindElem("item")) {
        MacroEventRecord e;
        e.macro_id = macro;
        // record_index is the element's position among those read, so the third item gets 2
        // whatever values it holds.
        e.record_index = static_cast<int32_t>(events.size());
        e.desc = doc.GetAttrib("desc");
        e.type = number("type");
        e.value = number("value");
        e.delay_time = number("delay_time");
        events.push_back(std::move(e));
    }
    return events;
}

} // namespace corvane
