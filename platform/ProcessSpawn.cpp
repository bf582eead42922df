/*
 * Starts child processes with posix_spawnp from an argument vector. SpawnSetup prepares the
 * attributes (signal mask cleared, every signal reset to default, an optional new session) and
 * points stdin, stdout and stderr at /dev/null for every child. WaitForExit reaps a child and
 * turns its status into an exit code. Detached leaves the reaping to a detached thread, and
 * RunAndWait blocks on it.
 */
#include "platform/ProcessSpawn.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// The child gets this process's environment, passed explicitly because posix_spawnp takes one.
extern char** environ;

namespace corvane {

namespace {

// The spawn attributes and stream redirections, released however the spawn ends.
class SpawnSetup {
public:
    explicit SpawnSetup(bool own_session)
    {
        m_ok = posix_spawnattr_init(&m_attr) == 0;
        // Both init calls run, and m_ok stays true only when both succeed.
        m_ok = posix_spawn_file_actions_init(&m_actions) == 0 && m_ok;
        if (!m_ok)
            return;
        // The child starts with default signal handling and nothing blocked, whatever ours are.
        sigset_t none;
        // The empty set becomes the child's signal mask, and the full set marks every signal for
        // default handling.
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (own_session)
            flags = static_cast<short>(flags | POSIX_SPAWN_SETSID);
        m_ok = posix_spawnattr_setsigmask(&m_attr, &none) == 0 && posix_spawnattr_setsigdefault(&m_attr, &all) == 0
               && posix_spawnattr_setflags(&m_attr, flags) == 0;
        // Descriptor 0 opens /dev/null read-only, and 1 and 2 write-only. The loop stops at the
        // first failed addopen, which leaves m_ok false.
        for (int fd = 0; fd <= 2 && m_ok; ++fd)
            m_ok = posix_spawn_file_actions_addopen(&m_actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0) == 0;
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // The child's id, or -1.
    pid_t Spawn(const std::vector<std::string>& argv)
    {
        // A failed setup, an empty argv or an empty program name gives -1 before anything is
        // spawned.
        if (!m_ok || argv.empty() || argv[0].empty())
            return -1;
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        // The argument array must end with a null pointer.
        args.push_back(nullptr);
        pid_t pid = -1;
        // PATH is searched when args[0] has no '/'. A nonzero result means no child exists, so pid
        // is not used.
        if (posix_spawnp(&pid, args[0], &m_actions, &m_attr, args.data(), environ) != 0)
            return -1;
        return pid;
    }

private:
    posix_spawnattr_t m_attr{};
    posix_spawn_file_actions_t m_actions{};
    bool m_ok = false;
};

// Retries waitpid when a signal interrupts it, and any other failure gives -1. Only a normal exit
// yields a status: exit(3) gives 3, while a child killed by a signal gives -1.
int WaitForExit(pid_t pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool ProcessSpawn::Detached(const std::vector<std::string>& argv)
{
    // The new session detaches the child from this process's session and process group.
    SpawnSetup setup(true);
    const pid_t pid = setup.Spawn(argv);
    if (pid < 0)
        return false;
    // The program outlives the key press; someone still has to collect its exit.
    std::thread([pid] { WaitForExit(pid); }).detach();
    return true;
}

int ProcessSpawn::RunAndWait(const std::vector<std::string>& argv)
{
    SpawnSetup setup(false);
    const pid_t pid = setup.Spawn(argv);
    // The child is reaped before returning, so RunAndWait leaves no zombie.
    return pid < 0 ? -1 : WaitForExit(pid);
}

} // namespace corvane
