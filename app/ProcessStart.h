#pragma once

#include "app/DesktopAutostart.h"
#include "app/Language.h"
#include "app/MainWindowHost.h"
#include "platform/SettingsFile.h"
#include "platform/SingleInstanceLock.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace corvane {

// The process from its entry point to the main window: device name, single instance,
// language, data folder. The instance lock lives as long as this object.
class ProcessStart {
public:
    struct Environment {
        std::filesystem::path programDir;
        std::filesystem::path configHome;
        std::filesystem::path dataHome;
        std::filesystem::path runtimeDir;
        std::function<int()> uiLanguage;
        // Follows config.xml's name everywhere the name is used, so a variant of the program
        // keeps its own lock, settings and data.
        std::wstring nameSuffix;
        // The executable the autostart entry starts; the program folder's "corvane" when empty.
        std::filesystem::path program;

        // The running program's folder, the user's folders and locale.
        static Environment FromSystem();
    };

    explicit ProcessStart(Environment environment);

    // 0 when another instance of this device name runs, else the main window's exit code (1
    // after a normal end).
    int Run(MainWindowHost& host);

    const tarn::CString& DeviceName() const { return m_context.deviceName; }
    const ProcessContext& Context() const { return m_context; }

private:
    Environment m_environment;
    SingleInstanceLock m_lock;
    std::unique_ptr<SettingsFile> m_settings;
    std::unique_ptr<Language> m_language;
    std::unique_ptr<DesktopAutostart> m_autostart;
    ProcessContext m_context;
};

} // namespace corvane
