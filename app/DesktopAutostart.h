#pragma once

#include "app/AutostartSwitch.h"
#include "platform/AutostartEntry.h"

#include <filesystem>

namespace corvane {

// The settings page's autostart check over the desktop's autostart entry: on while the entry
// exists, whatever program path it carries.
class DesktopAutostart : public AutostartSwitch {
public:
    DesktopAutostart(AutostartEntry entry, std::filesystem::path program);

    bool IsOn() override { return m_entry.Exists(); }
    bool TurnOn() override { return m_entry.Write(m_program); }
    bool TurnOff() override { return m_entry.Delete(); }
    // A click on the check: its new state decides.
    bool Apply(bool checked) { return checked ? TurnOn() : TurnOff(); }

private:
    AutostartEntry m_entry;
    std::filesystem::path m_program;
};

} // namespace corvane
