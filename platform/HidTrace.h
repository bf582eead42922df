#pragma once

#include "platform/RecordingTransport.h"

#include <memory>

namespace corvane {

// CORVANE_TRACE=hid (a comma-separated list of what to trace): every report the program sends or
// reads is written to stderr as it happens, "corvane: hid: <interface> <op> <pause> <bytes>", the
// transcript line the emulator and corvanectl --transcript print.
bool HidTraceRequested();

// A recorder over `inner` that writes each report's line to stderr; the caller uses it in
// place of `inner` when HidTraceRequested().
std::unique_ptr<RecordingTransport> MakeHidTrace(HidTransport& inner, Clock& clock, RecordingTransport::ModeOf mode_of);

} // namespace corvane
