/*
 * Runs the built tool's music and screen commands as child processes and checks the tab-separated
 * colour grids, levels and errors they print. Corvanectl merges stderr into stdout, so the error
 * tests search the same text as the tables. Cells splits that text into rows and cells. WriteWav
 * and the PNG helpers make inputs in temporary folders that each test owns.
 */
#include "testsupport/GoldenImage.h"
#include "testsupport/TempFolder.h"
#include "tools/corvanectl/tests/RunCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int status;
    std::string out;
};

Outcome Corvanectl(const std::string& args)
{
    Outcome run{-1, {}};
    // "2>&1" puts error messages into `out`. The status stays -1 until RunCommand returns.
    run.status = corvane::test::RunCommand(std::string(CORVANECTL) + " " + args + " 2>&1", run.out);
    return run;
}

// An empty line becomes an empty row, so the row count always equals the line count.
std::vector<std::vector<std::string>> Cells(const std::string& text)
{
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell);
        lines.push_back(cells);
    }
    return lines;
}

// A 16-bit mono WAV of `seconds` of a sine (amplitude 0 for silence).
void WriteWav(const std::filesystem::path& path, double amplitude, double seconds)
{
    const uint32_t rate = 48000;
    const uint32_t count = static_cast<uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + count * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(count * 2);
    for (uint32_t k = 0; k < count; ++k)
        u16(static_cast<uint16_t>(static_cast<int16_t>(amplitude * 32767 * std::sin(2 * 3.141592653589793 * 750.0 * k / rate))));
}

TEST(MusicCommands, PaletteTableRowsAndErrors)
{
    const Outcome run = Corvanectl("music palette 9");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto lines = Cells(run.out);
    // Palette 9 prints 64 rows of 256 cells. Row 63 is the bottom and row 0 the top.
    ASSERT_EQ(lines.size(), 64u);
    for (const auto& line : lines)
        ASSERT_EQ(line.size(), 256u);
    EXPECT_EQ(lines[63][0], "00FE00"); // the first colour at the bottom
    EXPECT_EQ(lines[1][0], "FE0000");  // the last at the top
    EXPECT_EQ(lines[0][64], "FEFE00");
    EXPECT_EQ(Cells(Corvanectl("music palette 1 --brightness 50").out)[5][5], "7E7E7E");
    // Each malformed or out-of-range invocation exits with 2, including a missing palette number
    // and "music" alone.
    for (const char* bad : {"music palette 21", "music palette", "music palette 3 --hue x", "music palette 3 --brightness 101", "music"})
        EXPECT_EQ(Corvanectl(bad).status, 2) << bad;
}

TEST(MusicCommands, LevelsPrintedAndSentToTheKeyboard)
{
    const corvane::test::TempFolder data("music-level");
    const std::filesystem::path samples = data.Path() / "samples.txt";
    // Four lines of samples, one of them empty and one short. With gain 2 they print 255, 0, 0 and
    // 38, one level per line in order.
    std::ofstream(samples) << "-32768 1 2 3 4 5 6 7 8 9\n\n1 2 3\n5000 0 0 0 0 0 0 0 0 0\n";
    const Outcome alone = Corvanectl("music level --samples " + samples.string() + " --gain 2");
    ASSERT_EQ(alone.status, 0) << alone.out;
    EXPECT_EQ(alone.out, "level 255\nlevel 0\nlevel 0\nlevel 38\n");

    // With a keyboard emulated, the same levels are printed first, and the last level and the
    // chosen effect reach the emulator's state.
    const Outcome sent = Corvanectl(std::string("--program-dir ") + CORVANE_PROGRAM_DIR + " --data-dir " + data.String()
                                    + " --emulate 201:cable --transcript music level --samples " + samples.string()
                                    + " --gain 2 --effect 3");
    ASSERT_EQ(sent.status, 0) << sent.out;
    EXPECT_EQ(sent.out.rfind("level 255\nlevel 0\nlevel 0\nlevel 38\n", 0), 0u) << sent.out;
    EXPECT_NE(sent.out.find("state music_effect 3\n"), std::string::npos) << sent.out;
    EXPECT_NE(sent.out.find("state music_level 38\n"), std::string::npos) << sent.out;

    // 70000 lies outside the 16-bit range. The run fails with 1 and names the line and the value.
    std::ofstream(samples) << "1 2 70000\n";
    const Outcome bad = Corvanectl("music level --samples " + samples.string());
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("line 1: \"70000\""), std::string::npos) << bad.out;
}

TEST(MusicCommands, RenderOfSilenceAndOfATone)
{
    const corvane::test::TempFolder data("music-render");
    WriteWav(data.Path() / "silence.wav", 0.0, 0.3);
    WriteWav(data.Path() / "tone.wav", 0.5, 0.3);
    // Silence renders every cell as the background: with background 2 at brightness 50, every cell
    // is 7E0000.
    const Outcome silence = Corvanectl("music render --wav " + (data.Path() / "silence.wav").string()
                                       + " --background 2 --brightness 50 --png " + (data.Path() / "out.png").string());
    ASSERT_EQ(silence.status, 0) << silence.out;
    const auto lines = Cells(silence.out);
    ASSERT_EQ(lines.size(), 64u);
    for (const auto& line : lines) {
        for (const std::string& cell : line)
            ASSERT_EQ(cell, "7E0000");
    }
    corvane::test::Picture png;
    ASSERT_TRUE(corvane::test::ReadPng((data.Path() / "out.png").string(), &png));
    EXPECT_EQ(png.width, 256);
    EXPECT_EQ(png.height, 64);

    const Outcome tone = Corvanectl("music render --wav " + (data.Path() / "tone.wav").string() + " --frames 10");
    ASSERT_EQ(tone.status, 0) << tone.out;
    const auto bars = Cells(tone.out);
    int lit = 0;
    // Only the bottom row (63) is counted. The tone must light some of its columns but not all
    // 256.
    for (const std::string& cell : bars[63])
        lit += cell != "000000";
    EXPECT_GT(lit, 0) << "the tone lights some columns of the bottom row";
    EXPECT_LT(lit, 256);
    EXPECT_EQ(Corvanectl("music render --wav " + (data.Path() / "missing.wav").string()).status, 1);
}

TEST(MusicCommands, ScreenGridOfAPicture)
{
    const corvane::test::TempFolder data("screen-grid");
    // Left half red, right half blue, in 0xAARRGGBB pixels, printed without alpha as FF0000 and
    // 0000FF.
    corvane::test::Picture picture{36, 12, std::vector<uint32_t>(36 * 12)};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 36; ++x)
            picture.pixels[static_cast<size_t>(y * 36 + x)] = x < 18 ? 0xFFFF0000u : 0xFF0000FFu;
    }
    const std::string path = (data.Path() / "screen.png").string();
    ASSERT_TRUE(corvane::test::WritePng(path, picture));
    const Outcome run = Corvanectl("screen grid --image " + path + " --cols 20 --rows 8");
    ASSERT_EQ(run.status, 0) << run.out;
    const auto lines = Cells(run.out);
    ASSERT_EQ(lines.size(), 8u);
    for (const auto& line : lines) {
        // Each line has 32 cells, more than the 20 columns asked for. The cells past the layout
        // print as 000000.
        ASSERT_EQ(line.size(), 32u);
        EXPECT_EQ(line[8], "FF0000");
        EXPECT_EQ(line[9], "0000FF");
        EXPECT_EQ(line[19], "0000FF"); // beyond the 18 sample columns: the last cell read
        EXPECT_EQ(line[20], "000000"); // outside the layout
    }
    EXPECT_EQ(Corvanectl("screen grid --image " + (data.Path() / "none.png").string() + " --cols 3 --rows 3").status, 1);
}

} // namespace
