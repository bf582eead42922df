/*
 * Builds package file names and server addresses by formatting a stem with a version. Example:
 * stem "X-" and version "1.2" give "X-1.2.zip" and "X-1.2.exe".
 */
#include "upgrade/UpdatePackage.h"

namespace corvane {

const UpdatePackage UpdatePackage::Program{L"Keyboard-Software-"};
const UpdatePackage UpdatePackage::FirmwareTool{L"FirmwareUpdateTool-"};

tarn::CString UpdatePackage::ZipName(const tarn::CString& version) const
{
    return tarn::CString::Formatted(L"%s%s.zip", stem, version.view());
}

tarn::CString UpdatePackage::ExecutableName(const tarn::CString& version) const
{
    return tarn::CString::Formatted(L"%s%s.exe", stem, version.view());
}

tarn::CString UpdatePackage::ZipAddress(const tarn::CString& update_address, const tarn::CString& version) const
{
    // The address and zip name are joined with two slashes between them, exactly as written.
    return tarn::CString::Formatted(L"%s//%s", update_address.view(), ZipName(version).view());
}

tarn::CString UpdatePackage::VersionAddress(const tarn::CString& update_address)
{
    return tarn::CString::Formatted(L"%sversion", update_address.view());
}

} // namespace corvane
