/*
 * Starts a private pulseaudio process for tests and stops it again. The constructor forks and
 * execs the server with its runtime and state under a TempFolder. It polls the server's unix
 * socket until a connection succeeds and only then points PULSE_SERVER at it; a failure leaves
 * Started() false with a Reason(). The destructor puts PULSE_SERVER back and terminates the
 * process, sending SIGKILL after 5 s. Pactl and Answers both use the socket path fixed in the
 * constructor.
 */
#pragma once

#include "testsupport/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

// A PulseAudio server of the test's own, with null sinks and a socket in a temporary folder, so a
// test can play sound and record it without touching the user's sound. While it lives,
// PULSE_SERVER points libpulse and pactl at it. Started() is false (with Reason()) when the
// machine has no pulseaudio or it did not come up.
class PrivatePulseServer {
public:
    // Without shared memory by default: the audio then takes the socket, which every sandbox allows.
    explicit PrivatePulseServer(const std::vector<std::string>& sinks, bool shared_memory = false) : m_folder("pulse")
    {
        const std::string dir = m_folder.String();
        // The socket lies in the temporary folder, so each server has its own path.
        m_socket = dir + "/native";
        // -n loads no default configuration, so only the -L modules run; --daemonize=no keeps the
        // server in the forked child, so m_pid is the process to wait on; --exit-idle-time=-1
        // keeps it up without clients; auth-anonymous=1 lets clients connect without a cookie.
        std::vector<std::string> args = {"pulseaudio",
                                         "-n",
                                         "--daemonize=no",
                                         "--exit-idle-time=-1",
                                         "--use-pid-file=no",
                                         shared_memory ? "--disable-shm=no" : "--disable-shm=yes",
                                         "--log-target=stderr",
                                         "--log-level=error",
                                         "-L",
                                         "module-native-protocol-unix auth-anonymous=1 socket=" + m_socket};
        // One null sink per name; each takes sound and discards it.
        for (const std::string& sink : sinks) {
            args.push_back("-L");
            args.push_back("module-null-sink sink_name=" + sink);
        }
        // Home, runtime and state paths all point into the folder, so the server writes nothing
        // under the user's directories; PATH is fixed for execvpe's lookup.
        std::vector<std::string> env = {"HOME=" + dir, "XDG_RUNTIME_DIR=" + dir, "PULSE_RUNTIME_PATH=" + dir + "/run",
                                        "PULSE_STATE_PATH=" + dir + "/state", "PATH=/usr/bin:/bin"};
        // argv and envp point into args and env, which must outlive exec; both arrays are built
        // before fork so the child does no allocation.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // Forked rather than spawned, so the server goes with the test even when the test dies.
        const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // O_CLOEXEC on null_fd closes it on exec, while the dup2 copy on fd 1 stays open.
        m_pid = fork();
        if (m_pid == 0) {
            // The child gets SIGTERM when its parent dies.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (null_fd >= 0)
                dup2(null_fd, 1);
            execvpe("pulseaudio", argv.data(), envp.data());
            // Reached only when exec failed; the parent reads 127 below as "not installed".
            _exit(127);
        }
        if (null_fd >= 0)
            close(null_fd);
        if (m_pid < 0) {
            m_pid = 0;
            m_reason = "cannot start a process";
            return;
        }
        // Polls every 20 ms for up to 15 s.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!Answers()) {
            int status = 0;
            // WNOHANG returns at once; a match means the child exited and is now reaped, so m_pid
            // is cleared to keep the destructor from signalling it.
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = 0;
                m_reason = WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "pulseaudio is not installed"
                                                                          : "pulseaudio exited while starting";
                return;
            }
            if (std::chrono::steady_clock::now() > end) {
                // m_pid is kept, so the destructor still kills the server that never answered.
                m_reason = "pulseaudio did not open its socket within 15 s";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Both the old value and whether it was set are saved for the destructor.
        const char* old = std::getenv("PULSE_SERVER");
        m_oldServer = old ? old : "";
        m_hadServer = old != nullptr;
        // Set only once the server answers, so a failed start leaves the environment as it was.
        setenv("PULSE_SERVER", ("unix:" + m_socket).c_str(), 1);
        m_started = true;
    }

    ~PrivatePulseServer()
    {
        // The environment is restored only if the constructor changed it.
        if (m_started) {
            if (m_hadServer)
                setenv("PULSE_SERVER", m_oldServer.c_str(), 1);
            else
                unsetenv("PULSE_SERVER");
        }
        if (m_pid > 0) {
            // SIGTERM first, then up to 5 s of polling every 10 ms; if it still runs, SIGKILL and
            // a blocking waitpid so no zombie remains.
            kill(m_pid, SIGTERM);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            int status = 0;
            while (waitpid(m_pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > end) {
                    kill(m_pid, SIGKILL);
                    waitpid(m_pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
    }

    // A copy would run the destructor twice, signalling the same process and restoring
    // PULSE_SERVER twice.
    PrivatePulseServer(const PrivatePulseServer&) = delete;
    PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

    bool Started() const { return m_started; }
    pid_t Pid() const { return m_pid; }
    const std::string& Reason() const { return m_reason; }

    // Runs pactl against this server; true when it succeeded.
    bool Pactl(const std::string& arguments) const
    {
        // The variable is set for pactl alone, so it targets this server whatever PULSE_SERVER
        // holds; output is discarded and std::system gives 0 only when the command exited with 0.
        const std::string command = "PULSE_SERVER=unix:" + m_socket + " pactl " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str()) == 0;
    }

private:
    bool Answers() const
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // address is zero-initialized and copy leaves the last byte free, so the path stays
        // NUL-terminated.
        m_socket.copy(address.sun_path, sizeof(address.sun_path) - 1);
        // connect succeeds only once the server listens on the socket; the probe connection is
        // closed at once.
        const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        close(fd);
        return ok;
    }

    // Declared first, so it is built before m_socket is derived from it and destroyed only after
    // the destructor body has stopped the server.
    TempFolder m_folder;
    std::string m_socket;
    pid_t m_pid = 0;
    bool m_started = false;
    std::string m_reason;
    std::string m_oldServer;
    bool m_hadServer = false;
};

} // namespace corvane::test
