#include "keys/ProcessLauncher.h"

#include "platform/ProcessSpawn.h"

#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace corvane {

namespace {

bool IsExecutableFile(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace

ProcessLauncher::ProcessLauncher(std::string opener) : m_opener(std::move(opener)) {}

bool ProcessLauncher::StartProgram(const tarn::CString& path) const
{
    const std::string file = path.ToUtf8();
    // A bare name is not searched in PATH: the key names a file, not a command.
    if (file.find('/') != std::string::npos && IsExecutableFile(file))
        return SpawnDetached({file});
    return Open(file);
}

bool ProcessLauncher::OpenAddress(const tarn::CString& url) const
{
    return Open(url.ToUtf8());
}

bool ProcessLauncher::Open(const std::string& target) const
{
    // A target starting with "-" would reach the opener as an option.
    if (target.empty() || target[0] == '-')
        return false;
    return SpawnDetached({m_opener, target});
}

bool ProcessLauncher::SpawnDetached(const std::vector<std::string>& argv)
{
    return ProcessSpawn::Detached(argv);
}

int ProcessLauncher::RunAndWait(const std::vector<std::string>& argv)
{
    return ProcessSpawn::RunAndWait(argv);
}

} // namespace corvane
