#include "platform/Log.h"
#include "tools/corvanectl/CommandRegistry.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    // The tool names every failure itself in one line; the program's warnings would say it twice.
    if (!std::getenv("CORVANE_LOG"))
        corvane::Log::SetThreshold(corvane::LogLevel::Error);
    return corvane::ctl::RunCommandLine(argc, argv, stdout, stderr);
}
