/*
 * Takes the process from its settings to the main window. Run derives the device name and takes
 * the single-instance lock. It then builds the settings, language and autostart objects that the
 * context points into, creates the data folder and hands the context to the host. The owned
 * objects must outlive the host's run, since the context only holds pointers to them.
 */
#include "app/ProcessStart.h"

#include "catalogue/Catalogue.h"
#include "platform/DataFolder.h"
#include "platform/ProgramFolder.h"
#include "platform/UiLanguage.h"
#include "platform/XdgFolders.h"

namespace corvane {

ProcessStart::Environment ProcessStart::Environment::FromSystem()
{
    // With no name suffix, the device name is the catalogue's alone.
    return {ProgramFolder(), XdgFolders::ConfigHome(), XdgFolders::DataHome(), XdgFolders::RuntimeDir(),
            &UiLanguage::FromEnvironment, {}, ProgramFile()};
}

ProcessStart::ProcessStart(Environment environment) : m_environment(std::move(environment))
{
}

int ProcessStart::Run(MainWindowHost& host)
{
    m_context.programDir = m_environment.programDir;
    m_context.deviceName = Catalogue::DeviceName(m_environment.programDir);
    // The suffix is added before the lock, settings, autostart entry and data folder use the name,
    // so each variant keeps its own.
    m_context.deviceName += m_environment.nameSuffix.c_str();

    // A lock we cannot take at all does not keep the program from running.
    if (m_lock.Acquire(m_context.deviceName, m_environment.runtimeDir) == SingleInstanceLock::Result::AlreadyRunning) {
        host.ActivateFirstInstance(m_context.deviceName);
        return 0;
    }

    m_settings = std::make_unique<SettingsFile>(m_environment.configHome, m_context.deviceName);
    m_language = std::make_unique<Language>(m_environment.programDir, *m_settings, m_environment.uiLanguage);
    m_language->ChooseAtStart();
    m_context.language = m_language.get();
    m_context.settings = m_settings.get();
    const std::filesystem::path program =
        m_environment.program.empty() ? m_environment.programDir / "corvane" : m_environment.program;
    m_autostart = std::make_unique<DesktopAutostart>(AutostartEntry(m_environment.configHome, m_context.deviceName), program);
    m_context.autostart = m_autostart.get();

    // Without it the database cannot open and the program runs without stored settings.
    m_context.dataFolder = DataFolder::ForDevice(m_environment.dataHome, m_context.deviceName);
    DataFolder::CreateLevels(m_context.dataFolder / "db");

    host.RunMainWindow(m_context);
    return m_context.exitCode;
}

} // namespace corvane
