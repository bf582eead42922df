#pragma once

#include <string>
#include <vector>

namespace corvane {

// Starts programs from an argument vector, never through a shell, so no character of a path or
// argument is ever interpreted. argv[0] is looked up in PATH when it has no "/".
class ProcessSpawn {
public:
    // Starts the program in a session of its own, with its standard streams on /dev/null, and
    // does not wait; true when it was started.
    static bool Detached(const std::vector<std::string>& argv);
    // Starts the program and waits for it: its exit status, or -1 when it could not be started
    // or did not exit normally.
    static int RunAndWait(const std::vector<std::string>& argv);
};

} // namespace corvane
