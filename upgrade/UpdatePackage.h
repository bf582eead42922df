#pragma once

#include "tarnui/platform/CString.h"

#include <string_view>

namespace corvane {

// One kind of package on the update server: the program's installer or the firmware update
// tool, each a zip named after the version it holds, with an executable of the same stem.
// Addresses are joined exactly as the server layout has them, without adding or removing
// separators, so an update address must end with "/".
struct UpdatePackage {
    std::wstring_view stem;

    static const UpdatePackage Program;
    static const UpdatePackage FirmwareTool;

    tarn::CString ZipName(const tarn::CString& version) const;
    tarn::CString ExecutableName(const tarn::CString& version) const;
    tarn::CString ZipAddress(const tarn::CString& update_address, const tarn::CString& version) const;

    // Where the server keeps the newest version text below an update address.
    static tarn::CString VersionAddress(const tarn::CString& update_address);
};

} // namespace corvane
