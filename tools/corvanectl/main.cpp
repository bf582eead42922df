#include "tools/corvanectl/CommandRegistry.h"

#include <cstdio>

int main(int argc, char** argv)
{
    return corvane::ctl::RunCommandLine(argc, argv, stdout, stderr);
}
