/*
 * Splits CORVANE_TRACE at commas and looks for an item equal to `what`.
 */
#include "platform/TraceRequest.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace corvane {

bool TraceRequested(std::string_view what)
{
    const char* value = std::getenv("CORVANE_TRACE");
    std::stringstream list(value ? value : "");
    std::string item;
    while (std::getline(list, item, ',')) {
        // Items are compared as written, without trimming: "hid, start" names "hid" and " start",
        // not "start".
        if (item == what)
            return true;
    }
    return false;
}

} // namespace corvane
