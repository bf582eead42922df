/*
 * Passes table reloads on to the virtual input control; a refresh asks for the profile and Fn
 * layer at the moment of the call, so it follows any later change of either.
 */
#include "app/VirtualHidKeyTable.h"

#include <utility>

namespace corvane {

VirtualHidKeyTable::VirtualHidKeyTable(VirtualHidControl& control, CurrentLayer current)
    : m_control(control), m_current(std::move(current))
{
}

void VirtualHidKeyTable::ApplySoftwareKeyTable(int32_t profile, int32_t fn_layer)
{
    m_control.ApplySoftwareKeyTable(profile, fn_layer);
}

void VirtualHidKeyTable::RefreshKeyTable()
{
    const auto [profile, layer] = m_current();
    m_control.ApplySoftwareKeyTable(profile, layer);
}

} // namespace corvane
