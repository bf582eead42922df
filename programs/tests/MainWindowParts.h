#pragma once

#include "app/Language.h"
#include "app/MainWindowHost.h"
#include "platform/SettingsFile.h"
#include "platform/tests/TempHome.h"
#include "programs/DemoServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace corvane::test {

// What the end-to-end tests of the main window set up before the window, on any backend.

// `links` as --emulate names them, plugged into the demo's emulator.
inline ::testing::AssertionResult PlugLinks(DemoServices& services, const std::string& links)
{
    EmulatorLinks parsed;
    std::string error;
    if (!EmulatorLinks::Parse(links, parsed, error) || !services.Plug(CORVANE_PROGRAM_DIR, parsed, error))
        return ::testing::AssertionFailure() << links << ": " << error;
    return ::testing::AssertionSuccess();
}

// English texts, the settings file and the data folder of "Corvane Test", all under `home`.
inline void MakeContext(const TempHome& home, std::unique_ptr<SettingsFile>& settings,
                        std::unique_ptr<Language>& language, ProcessContext& context)
{
    settings = std::make_unique<SettingsFile>(home.Config(), L"Corvane Test");
    language = std::make_unique<Language>(CORVANE_PROGRAM_DIR, *settings, [] { return 1033; });
    language->ChooseAtStart();
    context.deviceName = L"Corvane Test";
    context.programDir = CORVANE_PROGRAM_DIR;
    context.dataFolder = home.Data() / "Corvane Test Files" / "";
    std::filesystem::create_directories(context.dataFolder / "db");
    context.language = language.get();
}

} // namespace corvane::test
