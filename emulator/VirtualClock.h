#pragma once

#include "platform/Clock.h"
#include "tarnui/platform/VirtualClock.h"

namespace corvane {

// The emulator's time is the one virtual clock of the base library.
using VirtualClock = tarn::VirtualClock;

} // namespace corvane
