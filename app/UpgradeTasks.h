#pragma once

#include "app/DeviceTasks.h"
#include "app/Worker.h"

#include <functional>

namespace corvane {

class Upgrade;

// The worker's update tasks: 12 program check, 13 firmware check, 14 program install, 15
// firmware tool. Task 13 asks the server first and then has the keyboard's version read against
// that answer (the device task), whose number comes back through OnKeyboardFirmwareVersion.
class UpgradeTasks : public FirmwareVersionSink {
public:
    explicit UpgradeTasks(Upgrade& upgrade) : m_upgrade(upgrade) {}

    // `read_keyboard` is the device side of task 13.
    Worker::TaskHandlers Handlers(std::function<void()> read_keyboard);

    void OnKeyboardFirmwareVersion(int number) override;

private:
    Upgrade& m_upgrade;
};

} // namespace corvane
