// music palette | level | render: the music lighting's pieces without playing sound.
#include "app/DeviceTasks.h"
#include "device/LightOperations.h"
#include "lighting/MusicLevel.h"
#include "lighting/MusicPalette.h"
#include "lighting/Visualizer.h"
#include "tools/corvanectl/CommandOptions.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/DeviceRun.h"
#include "tools/corvanectl/ColourPictures.h"

#include <sndfile.h>

#include <charconv>
#include <fstream>
#include <memory>
#include <sstream>

namespace corvane::ctl {

namespace {

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

int Palette(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    CommandOptions options;
    std::string error;
    std::optional<float> hue;
    std::optional<int> brightness;
    int type = 0;
    // The hue may be any value within ±1e6, and the brightness is a percentage from 0 to 100.
    if (!options.Parse(args, {"--hue", "--brightness"}, error) || !options.Decimal("--hue", -1e6f, 1e6f, hue, error)
        || !options.Number("--brightness", 0, 100, brightness, error))
        return Usage(err, "music palette: " + error);
    // Exactly one word, the palette type from 0 to MusicPalette::LastType.
    if (options.Words().size() != 1 || !CommandOptions::ParseNumber(options.Words().front(), 0, MusicPalette::LastType, type))
        return Usage(err, "music palette needs one palette type from 0 to 20");
    auto table = std::make_unique<MusicPalette::Table>();
    // When the options are left out, the brightness is 100 and the hue is 0.
    MusicPalette::Fill(type, brightness.value_or(100), hue.value_or(0.0f), *table);
    PrintImage(*table, out);
    return 0;
}

// Reads one capture packet per line: 16-bit sample values separated by blanks.
bool ReadPackets(const std::string& path, std::vector<std::vector<int16_t>>& packets, std::string& error)
{
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return false;
    }
    std::string line;
    // Lines are numbered from 1 for the error message. A blank line still adds an empty packet.
    for (int number = 1; std::getline(file, line); ++number) {
        std::istringstream words(line);
        std::vector<int16_t> packet;
        for (std::string word; words >> word;) {
            int value = 0;
            // The range is checked before the narrowing cast, so the int16_t keeps the exact
            // value.
            if (!CommandOptions::ParseNumber(word, -32768, 32767, value)) {
                error = path + " line " + std::to_string(number) + ": \"" + word + "\" is not a sample from -32768 to 32767";
                return false;
            }
            packet.push_back(static_cast<int16_t>(value));
        }
        packets.push_back(std::move(packet));
    }
    return true;
}

int Level(const CommandLine& cmd, const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    CommandOptions options;
    std::string error;
    std::optional<float> gain;
    std::optional<int> effect;
    // The gain runs from 0 to 1000 and the effect from 0 to 255.
    if (!options.Parse(args, {"--samples", "--gain", "--effect"}, error) || !options.Decimal("--gain", 0.0f, 1000.0f, gain, error)
        || !options.Number("--effect", 0, 255, effect, error))
        return Usage(err, "music level: " + error);
    const std::optional<std::string> path = options.Text("--samples");
    // A leftover word is rejected, just like a missing --samples.
    if (!path || !options.Words().empty())
        return Usage(err, "music level needs --samples FILE and nothing more");
    std::vector<std::vector<int16_t>> packets;
    if (!ReadPackets(*path, packets, error)) {
        std::fprintf(err, "corvanectl: %s\n", error.c_str());
        return ExitFailure;
    }

    // The levels are printed whether or not a keyboard is there to take them.
    DeviceRun run(cmd);
    // Open's messages go into a memory stream that is thrown away, so a missing keyboard only
    // turns sending off. If the stream cannot be made, no keyboard is tried.
    char* ignored = nullptr;
    size_t ignored_size = 0;
    std::FILE* quiet = open_memstream(&ignored, &ignored_size);
    bool keyboard = quiet && run.Open(quiet) == 0;
    if (quiet)
        std::fclose(quiet);
    // ignored may still be null here, which free accepts.
    std::free(ignored);
    if (keyboard) {
        run.Rescan();
        // Even after Open succeeds, levels are sent only if the keyboard is ready after a rescan.
        keyboard = run.KeyboardReady();
    }
    for (const std::vector<int16_t>& packet : packets) {
        // The gain defaults to 1.0 when --gain is left out.
        const int level = MusicLevel::Of(packet.data(), packet.size(), gain.value_or(1.0f));
        std::fprintf(out, "level %d\n", level);
        if (keyboard)
            (void)run.Tasks().Light().SendMusicLevel(effect.value_or(1), level);
    }
    // Finish runs only when a keyboard took the levels.
    if (keyboard)
        run.Finish(out);
    return 0;
}

// Hands the file's samples out as the loopback capture would: 15 ms of sound per frame, then
// "nothing waiting" to end the frame's drain.
class WavCapture : public MusicCapture {
public:
    WavCapture(std::vector<float> samples, int channels, int frames_per_packet)
        : samples_(std::move(samples)), channels_(channels), frames_per_packet_(frames_per_packet)
    {
    }
    bool Restart() override { return true; }
    // Returns packets of data and empty packets in turn. With 1000 stereo frames and 720 frames
    // per packet, the calls give 720 frames, then empty, then 280 frames, then empty, and after
    // that only empty packets. Every call returns true.
    bool Next(Packet& packet) override
    {
        packet.samples.clear();
        packet.frames = 0;
        if (drained_) {
            drained_ = false;
            return true;
        }
        const size_t begin = next_;
        // A packet holds frames_per_packet_ frames of interleaved samples, for example 720 × 2 =
        // 1440 values. The last packet is cut short at the end of the file.
        const size_t end = std::min(samples_.size(), begin + static_cast<size_t>(frames_per_packet_ * channels_));
        packet.samples.assign(samples_.begin() + static_cast<std::ptrdiff_t>(begin), samples_.begin() + static_cast<std::ptrdiff_t>(end));
        // The frame count is the sample count divided by the channel count.
        packet.frames = static_cast<int>((end - begin) / static_cast<size_t>(channels_));
        next_ = end;
        // An empty empty packet follows only a packet that held frames, so the last packet, once
        // the file runs out, does not set drained_.
        drained_ = packet.frames > 0;
        return true;
    }

private:
    std::vector<float> samples_;
    int channels_;
    int frames_per_packet_;
    size_t next_ = 0;
    bool drained_ = false;
};

int Render(const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    CommandOptions options;
    std::string error;
    std::optional<int> foreground;
    std::optional<int> background;
    std::optional<float> gain;
    std::optional<int> brightness;
    std::optional<int> frames;
    if (!options.Parse(args, {"--wav", "--foreground", "--background", "--gain", "--brightness", "--frames", "--png"}, error)
        || !options.Number("--foreground", 0, MusicPalette::LastType, foreground, error)
        || !options.Number("--background", 0, MusicPalette::LastType, background, error)
        || !options.Decimal("--gain", 0.0f, 100000.0f, gain, error) || !options.Number("--brightness", 0, 100, brightness, error)
        || !options.Number("--frames", 1, 1000000, frames, error))
        return Usage(err, "music render: " + error);
    const std::optional<std::string> path = options.Text("--wav");
    if (!path || !options.Words().empty())
        return Usage(err, "music render needs --wav FILE and nothing more");

    SF_INFO info{};
    SNDFILE* file = sf_open(path->c_str(), SFM_READ, &info);
    if (!file) {
        // sf_strerror(nullptr) reports libsndfile's error from the failed open.
        std::fprintf(err, "corvanectl: cannot read %s as sound: %s\n", path->c_str(), sf_strerror(nullptr));
        return ExitFailure;
    }
    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    const sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    // Shrinks the buffer to the frames actually read, which can be fewer than info.frames.
    samples.resize(static_cast<size_t>(read * info.channels));
    // 15 ms of frames: 48000 Hz gives 720 frames, and the value never drops below 1 at very low
    // rates.
    const int per_packet = std::max(1, info.samplerate * 15 / 1000);
    // Rounds up, so 1000 frames at 720 per packet makes 2 frames.
    const int whole = static_cast<int>((read + per_packet - 1) / per_packet);

    Visualizer visualizer(std::make_unique<WavCapture>(std::move(samples), info.channels, per_packet));
    Visualizer::Settings settings;
    // Each setting that was left out keeps the Visualizer::Settings default.
    settings.foreground = foreground.value_or(settings.foreground);
    settings.background = background.value_or(settings.background);
    settings.gain = gain.value_or(settings.gain);
    settings.background_brightness = brightness.value_or(settings.background_brightness);
    visualizer.SetSettings(settings);
    visualizer.RestartCapture();
    // Without --frames, one frame is rendered per packet, and at least one even for an empty file.
    for (int frame = 0; frame < frames.value_or(std::max(whole, 1)); ++frame)
        visualizer.RenderFrame();
    auto image = std::make_unique<Visualizer::Image>();
    visualizer.CopyImage(*image);
    PrintImage(*image, out);
    // The text picture is printed before the PNG is tried, so a failed write still leaves it on
    // out.
    if (const std::optional<std::string> png = options.Text("--png")) {
        // The PNG uses MusicPalette's column and row counts as its width and height.
        if (!WriteImagePng(*png, image->data(), MusicPalette::Columns, MusicPalette::Rows)) {
            std::fprintf(err, "corvanectl: cannot write %s\n", png->c_str());
            return ExitFailure;
        }
    }
    return 0;
}

int RunMusic(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    if (cmd.args.empty())
        return Usage(err, "music needs palette, level or render");
    // The remaining arguments go to the subcommand without its own name.
    const std::vector<std::string> rest(cmd.args.begin() + 1, cmd.args.end());
    const std::string& what = cmd.args.front();
    if (what == "palette")
        return Palette(rest, out, err);
    if (what == "level")
        return Level(cmd, rest, out, err);
    if (what == "render")
        return Render(rest, out, err);
    return Usage(err, "music needs palette, level or render, not \"" + what + "\"");
}

const RegisterCommand musicCommand{
    {"music", "palette TYPE [--hue H] [--brightness B] | level --samples FILE [--gain G] [--effect E] | render --wav FILE [--foreground T] [--background T] [--gain G] [--brightness B] [--frames N] [--png OUT]",
     "the music lighting without playing sound:\n"
     "palette: the 256 x 64 colour table of a palette type, row 0 first\n"
     "level: the level of each capture packet (a line of 16-bit samples), sent with a keyboard present\n"
     "render: the analyser's last picture of a WAV file, 15 ms per frame",
     RunMusic}};

} // namespace

} // namespace corvane::ctl
