/*
 * Keeps one process-wide threshold and output stream in atomics. The threshold is read from
 * CORVANE_LOG on the first check, unless SetThreshold stored one earlier. Write filters by that
 * threshold, formats the text, and prints one line under a mutex so lines from different threads
 * do not interleave.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdlib>
#include <mutex>

namespace corvane {

namespace {

std::atomic<int> g_threshold{-1}; // -1: not read from the environment yet
std::atomic<std::FILE*> g_output{nullptr};
std::mutex g_writeLock;

LogLevel Threshold()
{
    int level = g_threshold.load();
    // Two threads may both find the threshold unread. Both then parse the same environment text
    // and store the same level.
    if (level < 0) {
        const char* text = std::getenv("CORVANE_LOG");
        // The match is exact and case-sensitive: "info" gives Info, while "INFO", an empty or
        // unset variable, or any other text gives Warning.
        level = static_cast<int>(Log::ParseLevel(text ? text : "", LogLevel::Warning));
        g_threshold.store(level);
    }
    return static_cast<LogLevel>(level);
}

const char* Name(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Off: break;
    }
    // Off, and any value outside the enum, prints as "off".
    return "off";
}

} // namespace

LogLevel Log::ParseLevel(std::string_view text, LogLevel fallback)
{
    // Off is in the list, so "off" selects Off, which Enabled turns into silence for every level.
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == Name(level))
            return level;
    }
    return fallback;
}

bool Log::Enabled(LogLevel level)
{
    // Levels compare by enum order. With threshold Warning, Error (3 >= 2) is written and Info (1)
    // is not. A threshold of Off lets nothing through, and Off itself is never a writable level.
    return level != LogLevel::Off && level >= Threshold();
}

void Log::Write(LogLevel level, const char* area, const char* format, ...)
{
    if (!Enabled(level))
        return;
    // vsnprintf cuts a longer message to 1023 characters plus the terminator.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::FILE* out = g_output.load();
    std::lock_guard guard(g_writeLock);
    std::fprintf(out ? out : stderr, "corvane: %s: %s: %s\n", Name(level), area, text);
    std::fflush(out ? out : stderr);
}

void Log::SetThreshold(LogLevel level)
{
    g_threshold.store(static_cast<int>(level));
}

void Log::SetOutput(std::FILE* out)
{
    g_output.store(out);
}

} // namespace corvane
