#pragma once

#include "tarnui/platform/CString.h"

namespace corvane {

// How a stored profile name is shown in `language` (an LCID), with `word` the language's word for
// profile: a name made from the other language's word shows with this language's word instead.
// In Turkish a name starting "Profile" takes `word` for those seven letters; in English one
// starting "Profil" not followed by "e" takes it for those six. Every other name shows as stored.
tarn::CString ProfileDisplayName(const tarn::CString& name, int language, const tarn::CString& word);

} // namespace corvane
