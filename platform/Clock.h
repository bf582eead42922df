#pragma once

#include "tarnui/platform/Clock.h"

namespace corvane {

// Every clock read and pause goes through the one clock interface of the base library, so tests
// run time instead of waiting for it.
using Clock = tarn::Clock;

} // namespace corvane
