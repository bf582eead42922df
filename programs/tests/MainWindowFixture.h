#pragma once

#include "app/KeyboardDlg.h"
#include "app/Language.h"
#include "platform/SettingsFile.h"
#include "platform/tests/TempHome.h"
#include "programs/DemoServices.h"
#include "programs/tests/MainWindowParts.h"
#include "programs/tests/ScriptedSources.h"
#include "tarnui/core/MControlFont.h"
#include "tarnui/core/Manager.h"
#include "tarnui/platform/HeadlessHost.h"
#include "tarnui/platform/VirtualClock.h"
#include "tarnui/platform/WinUser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace corvane::test {

// The whole main window on the headless backend and virtual time, over the demo's emulated
// keyboard and driver pair. The worker runs no thread unless `threadedWorker` is set: Passes()
// does its work on this thread.
class MainWindowFixture : public ::testing::Test {
protected:
    // `links` as --emulate names them; empty plugs in no keyboard.
    void Start(const std::string& links = "201:cable")
    {
        TarnUI::Manager::SetProgramFolder(tarn::CString::FromUtf8(CORVANE_PROGRAM_DIR "/"));
        services = std::make_unique<DemoServices>(&host.GetClock());
        services->SetThreadedWorker(threadedWorker);
        services->SetLauncher(launcher);
        sources = ScriptedSources();
        services->SetLiveSources(sources.Take());
        if (!links.empty()) {
            ASSERT_TRUE(PlugLinks(*services, links));
        }
        MakeContext(home, settings, language, context);
        dialog = std::make_unique<KeyboardDlg>(context, *services);
        hwnd = dialog->CreateMainWindow();
    }

    // Worker passes until its queue is empty, then everything the window was posted.
    void Passes(int most = 50)
    {
        for (int i = 0; i < most && !dialog->Core().Tasks().IsEmpty(); ++i)
            dialog->WorkerPass();
        host.PumpUntilIdle();
    }

    // Runs the modal loop until `act` (scheduled inside it) ends it.
    int RunWith(std::function<void()> act)
    {
        host.Schedule(10, std::move(act));
        return dialog->Run();
    }

    template <class T>
    T* Control(unsigned id)
    {
        return dynamic_cast<T*>(dialog->GetControl(id));
    }
    tarn::CString TitleOf(unsigned id)
    {
        auto* control = Control<TarnUI::MControlFont>(id);
        return control ? control->GetTitle() : tarn::CString(L"<none>");
    }

    bool threadedWorker = false;
    // The sound and screen of the window started last; silent and black unless a test plays.
    ScriptedSources sources;
    TempHome home{"mainwindow"};
    tarn::HeadlessHost host;
    std::unique_ptr<DemoServices> services;
    // Set before Start: what program and web page keys start, in place of the desktop's.
    const ProcessLauncher* launcher = nullptr;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<Language> language;
    ProcessContext context;
    std::unique_ptr<KeyboardDlg> dialog;
    tarn::HWND hwnd = nullptr;
};

} // namespace corvane::test
