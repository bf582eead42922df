#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace corvane::bench {

// CPU seconds this process has used.
inline double OwnCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// CPU seconds another process has used, from its threads' schedstat (nanosecond resolution).
inline double ProcessCpuSeconds(long pid)
{
    double total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        double ns = 0;
        stat >> ns;
        total += ns / 1e9;
    }
    return total;
}

// CPU seconds of each thread name of a process ("self" for this one), from schedstat.
inline std::map<std::string, double> ThreadCpuSeconds(const std::string& pid)
{
    std::map<std::string, double> seconds;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + pid + "/task", ec)) {
        std::ifstream stat(task.path() / "schedstat");
        std::ifstream comm(task.path() / "comm");
        double ns = 0;
        std::string name;
        stat >> ns;
        std::getline(comm, name);
        seconds[name] += ns / 1e9;
    }
    return seconds;
}

// The pid of the X server of a local DISPLAY ":N" from its lock file, else 0.
inline long XServerPid()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || display[0] != ':')
        return 0;
    const std::string number(display + 1);
    std::ifstream lock("/tmp/.X" + number.substr(0, number.find('.')) + "-lock");
    long pid = 0;
    lock >> pid;
    return pid;
}

} // namespace corvane::bench
