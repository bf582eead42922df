// corvane: the program on this machine's keyboards and driver pair.
#include "app/ProcessStart.h"
#include "app/ProgramWindowHost.h"
#include "app/RealServices.h"
#include "tarnui/platform/X11Session.h"

#include <cstdio>

int main()
{
    auto session = tarn::X11Session::Open();
    if (!session) {
        std::fprintf(stderr, "corvane: cannot open the X display (is DISPLAY set?)\n");
        return 1;
    }
    auto environment = corvane::ProcessStart::Environment::FromSystem();
    corvane::RealServices services(environment.programDir);
    corvane::ProgramWindowHost host(services);
    corvane::ProcessStart start(std::move(environment));
    return start.Run(host);
}
