#pragma once

#include "vhid/VirtualHidControl.h"

namespace corvane {

// The key catalogue's tables as the virtual input path reads them.
VirtualHidControl::KeyMaps VirtualHidKeyMaps();

} // namespace corvane
