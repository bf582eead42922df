/*
 * Tests Log's level parsing and its threshold filter. The shared output is pointed at a temporary
 * file, and the file is read back to see what was written.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using corvane::Log;
using corvane::LogLevel;

// Rewinds first, because writing left the stream at its end, then reads to end of file.
std::string Written(std::FILE* f)
{
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;)
        text.push_back(static_cast<char>(c));
    return text;
}

TEST(Log, LevelsByNameAndTheDefaultForAnythingElse)
{
    EXPECT_EQ(Log::ParseLevel("debug", LogLevel::Warning), LogLevel::Debug);
    EXPECT_EQ(Log::ParseLevel("info", LogLevel::Warning), LogLevel::Info);
    EXPECT_EQ(Log::ParseLevel("error", LogLevel::Warning), LogLevel::Error);
    EXPECT_EQ(Log::ParseLevel("off", LogLevel::Warning), LogLevel::Off);
    EXPECT_EQ(Log::ParseLevel("", LogLevel::Warning), LogLevel::Warning);
    // Names match case-sensitively, so an upper-case name falls back to the default.
    EXPECT_EQ(Log::ParseLevel("DEBUG", LogLevel::Warning), LogLevel::Warning);
}

TEST(Log, WritesOnlyFromItsThreshold)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    Log::SetOutput(out);
    Log::SetThreshold(LogLevel::Warning);
    Log::Write(LogLevel::Debug, "store", "hidden %d", 1);
    Log::Write(LogLevel::Info, "store", "hidden %d", 2);
    Log::Write(LogLevel::Warning, "store", "cannot open the database %s", "/x/db");
    Log::SetThreshold(LogLevel::Debug);
    Log::Write(LogLevel::Debug, "device", "shown");
    Log::SetThreshold(LogLevel::Off);
    Log::Write(LogLevel::Error, "device", "hidden");
    // The expected text fixes the line format: program, level, area and message, joined by ": ",
    // one per line.
    EXPECT_EQ(Written(out), "corvane: warning: store: cannot open the database /x/db\ncorvane: debug: device: shown\n");
    // Output and threshold are process-wide, so both are reset before the file closes; later tests
    // then neither write to a closed file nor inherit the Off threshold.
    Log::SetOutput(nullptr);
    Log::SetThreshold(LogLevel::Warning);
    std::fclose(out);
}

} // namespace
