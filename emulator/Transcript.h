#pragma once

// The transcript moved beside the HID transport, where the program's own trace uses it too.
#include "platform/Transcript.h"
