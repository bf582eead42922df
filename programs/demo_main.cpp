// corvane-demo: the whole program on an emulated keyboard and driver pair, under its own name
// so it never touches the real program's settings, data, lock or autostart entry.
#include "app/ProcessStart.h"
#include "app/KeyboardDlg.h"
#include "app/ProgramWindowHost.h"
#include "app/SessionLink.h"
#include "platform/session/TerminationSignals.h"
#include "programs/DemoLightMode.h"
#include "programs/DemoServices.h"
#include "programs/DemoTour.h"
#include "tarnui/platform/X11Session.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    corvane::SessionLink link;
    // Before any thread exists, so every thread started later leaves the signals to it.
    corvane::TerminationSignals signals;
    if (!signals.Start([&link](int) { link.RequestExit(); }))
        std::fprintf(stderr, "corvane-demo: termination signals cannot be watched; they end the program abruptly\n");
    CLI::App app{"The Corvane program on an emulated keyboard"};
    // The default is one keyboard of type 201 on its cable link. Parse checks the text before
    // anything is set up.
    std::string emulate = "201:cable";
    app.add_option("--emulate", emulate, "TYPE:LINKS, e.g. 201:cable,wireless1 or 1:cable")->capture_default_str();
    std::string shots;
    app.add_option("--shots", shots, "walk the five pages, write a picture of each into this folder, then end");
    int lightMode = 0;
    app.add_option("--light-mode", lightMode, "once connected, show the lighting page and pick this light mode (e.g. 9)");
    // CLI11_PARSE returns from main on --help or a bad option, before any emulator or window
    // exists.
    CLI11_PARSE(app, argc, argv);

    corvane::EmulatorLinks links;
    std::string error;
    if (!corvane::EmulatorLinks::Parse(emulate, links, error)) {
        std::fprintf(stderr, "corvane-demo: %s\n", error.c_str());
        // Exit code 2 means the links could not be parsed or plugged. Code 1 means the display
        // failed or the tour was incomplete.
        return 2;
    }
    auto environment = corvane::ProcessStart::Environment::FromSystem();
    environment.nameSuffix = L" Demo";
    corvane::DemoServices services;
    // The keyboard is plugged before the display is opened, so a bad link ends the run without a
    // window.
    if (!services.Plug(environment.programDir, links, error)) {
        std::fprintf(stderr, "corvane-demo: %s\n", error.c_str());
        return 2;
    }
    auto session = tarn::X11Session::Open();
    if (!session) {
        std::fprintf(stderr, "corvane-demo: cannot open the X display (is DISPLAY set?)\n");
        return 1;
    }
    corvane::ProgramWindowHost host(services);
    host.SetSession(&link);
    // Both drivers set their timers on the dialog, so they start from the host's window callback.
    // With neither option set, the demo runs until it is closed.
    host.SetOnWindow([&](corvane::KeyboardDlg& dialog) {
        if (!shots.empty())
            corvane::DemoTour::Start(dialog, *session, shots);
        // Zero, the default, and any negative value pick no mode. The tour and the light mode can
        // run together.
        if (lightMode > 0)
            corvane::DemoLightMode::Start(dialog, lightMode);
    });
    corvane::ProcessStart start(std::move(environment));
    const int code = start.Run(host);
    // The paths are printed after the window loop ends, one per line, in page order.
    for (const std::string& file : corvane::DemoTour::Written())
        std::printf("%s\n", file.c_str());
    // A tour that saved fewer than five pictures returns 1, even when the program itself exited
    // cleanly.
    if (!shots.empty() && corvane::DemoTour::Written().size() != 5)
        return 1;
    return code;
}
