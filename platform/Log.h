#pragma once

#include <cstdio>
#include <string_view>

namespace corvane {

enum class LogLevel { Debug, Info, Warning, Error, Off };

// A small leveled log on stderr for failures the program deliberately does not show the user
// (a database that cannot be opened, a report the keyboard did not take), so a user filing a bug
// can see them. CORVANE_LOG=debug|info|warning|error|off chooses the lowest level written;
// warnings and errors by default. A line: "corvane: <level>: <area>: <text>".
class Log {
public:
    static bool Enabled(LogLevel level);
    static void Write(LogLevel level, const char* area, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // The level a CORVANE_LOG text names; `fallback` for anything else.
    static LogLevel ParseLevel(std::string_view text, LogLevel fallback);
    // For tests: the lowest level written and where lines go (null: stderr).
    static void SetThreshold(LogLevel level);
    static void SetOutput(std::FILE* out);
};

} // namespace corvane
