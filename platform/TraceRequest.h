#pragma once

#include <string_view>

namespace corvane {

// Whether CORVANE_TRACE (a comma-separated list, e.g. "hid,start") names `what`.
bool TraceRequested(std::string_view what);

} // namespace corvane
