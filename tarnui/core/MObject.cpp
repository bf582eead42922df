/*
 * Gives MObject a class-name test plus default base-message and control-update handlers that
 * ignore their input and return 0.
 */
#include "tarnui/core/MObject.h"

#include <cwchar>

namespace TarnUI {

bool MObject::IsClass(const wchar_t* name)
{
    const wchar_t* mine = GetClassNameW();
    // A null name on either side counts as no match.
    return mine && name && std::wcscmp(mine, name) == 0;
}

LRESULT MObject::OnBaseMessage(unsigned, unsigned, WPARAM, LPARAM)
{
    return 0;
}

int MObject::OnControlUpdate(CRect, int, MControl*)
{
    return 0;
}

} // namespace TarnUI
