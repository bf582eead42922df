// corvane: the program on this machine's keyboards and driver pair.
#include "app/ProcessStart.h"
#include "app/ProgramWindowHost.h"
#include "app/RealServices.h"
#include "app/SessionLink.h"
#include "platform/session/TerminationSignals.h"
#include "tarnui/platform/X11Session.h"

#include <cstdio>

int main()
{
    corvane::SessionLink link;
    // Before any thread exists, so every thread started later leaves the signals to it.
    corvane::TerminationSignals signals;
    if (!signals.Start([&link](int) { link.RequestExit(); }))
        std::fprintf(stderr, "corvane: termination signals cannot be watched; they end the program abruptly\n");
    auto session = tarn::X11Session::Open();
    if (!session) {
        std::fprintf(stderr, "corvane: cannot open the X display (is DISPLAY set?)\n");
        return 1;
    }
    auto environment = corvane::ProcessStart::Environment::FromSystem();
    corvane::RealServices services(environment.programDir);
    corvane::ProgramWindowHost host(services);
    host.SetSession(&link);
    corvane::ProcessStart start(std::move(environment));
    return start.Run(host);
}
