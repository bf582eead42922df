#pragma once

#include "tarnui/platform/CString.h"

#include <string>
#include <vector>

namespace corvane {

// Starts programs for other-data keys, always from an argument vector and never through a
// shell, so no character of a path or address is ever interpreted. Tests put a recording one
// in its place.
class ProcessLauncher {
public:
    // `opener` opens files and addresses with the desktop's usual program.
    explicit ProcessLauncher(std::string opener = "xdg-open");
    virtual ~ProcessLauncher() = default;

    // An executable file is started itself; any other path goes to the opener.
    virtual bool StartProgram(const tarn::CString& path) const;
    // Hands the address to the opener.
    virtual bool OpenAddress(const tarn::CString& url) const;

    // See ProcessSpawn.
    static bool SpawnDetached(const std::vector<std::string>& argv);
    static int RunAndWait(const std::vector<std::string>& argv);

private:
    bool Open(const std::string& target) const;

    std::string m_opener;
};

} // namespace corvane
