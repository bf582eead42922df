/*
 * Only stores the entry and the program path that TurnOn writes into it.
 */
#include "app/DesktopAutostart.h"

namespace corvane {

DesktopAutostart::DesktopAutostart(AutostartEntry entry, std::filesystem::path program)
    : m_entry(std::move(entry)), m_program(std::move(program))
{
}

} // namespace corvane
