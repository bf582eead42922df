/*
 * Asks CORVANE_TRACE whether HID traffic should be traced. Builds a RecordingTransport whose echo
 * prints each transcript line to stderr with a "corvane: hid:" prefix.
 */
#include "platform/HidTrace.h"

#include "platform/TraceRequest.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>

namespace corvane {

bool HidTraceRequested()
{
    return TraceRequested("hid");
}

std::unique_ptr<RecordingTransport> MakeHidTrace(HidTransport& inner, Clock& clock, RecordingTransport::ModeOf mode_of)
{
    auto trace = std::make_unique<RecordingTransport>(inner, clock, std::move(mode_of));
    trace->EchoTo([](const std::string& line) {
        std::fprintf(stderr, "corvane: hid: %s\n", line.c_str());
        // Each line is flushed as soon as it is written, so the trace keeps pace with the reports.
        std::fflush(stderr);
    });
    return trace;
}

} // namespace corvane
