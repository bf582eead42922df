#pragma once

#include "keys/FunctionPickerView.h"

namespace corvane {

class UiTexts;

// The function picker's entries by code: the keys with the names their buttons carry, and the
// media functions named by their interface texts. False for a code the picker does not hold.
bool PickerEntryFor(int code, const UiTexts& texts, PickerEntry& entry);

} // namespace corvane
