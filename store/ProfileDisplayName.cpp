/*
 * Shows a stored profile name in the UI language by swapping a leading English or Turkish word for
 * profile. The two LCIDs below select which swap applies.
 */
#include "store/ProfileDisplayName.h"

namespace corvane {

namespace {
constexpr int English = 1033;
constexpr int Turkish = 1055;
} // namespace

tarn::CString ProfileDisplayName(const tarn::CString& name, int language, const tarn::CString& word)
{
    if (language == Turkish && name.Left(7) == tarn::CString(L"Profile"))
        return word + name.Mid(7);
    // Checking the seventh letter keeps "Profile 2" from turning into word + "e 2".
    if (language == English && name.Left(6) == tarn::CString(L"Profil") && name.Mid(6, 1) != tarn::CString(L"e"))
        return word + name.Mid(6);
    return name;
}

} // namespace corvane
