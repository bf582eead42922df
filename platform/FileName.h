#pragma once

#include "tarnui/platform/CString.h"

#include <string>

namespace corvane {

// A name from product data or the user as one file name in UTF-8: a path separator or NUL
// becomes '_', so the name can never leave the folder it is put in (a suffix such as " Files"
// or "_data_v1.db" always follows, so "." and ".." cannot stand alone).
std::string SafeFileName(const tarn::CString& name);

} // namespace corvane
