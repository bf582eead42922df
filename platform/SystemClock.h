#pragma once

#include "platform/Clock.h"
#include "tarnui/platform/SystemClock.h"

namespace corvane {

using SystemClock = tarn::SystemClock;

} // namespace corvane
