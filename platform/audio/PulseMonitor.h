#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct pa_context;
struct pa_stream;

namespace corvane {

class PulseLoop;

// A recording of what the computer plays: the monitor source of the default sink, on PulseAudio
// or on PipeWire's PulseAudio server. It has no thread of its own: the owner's thread drives the
// connection in Open and Read, so reading a few times per second costs no extra wake-ups.
class PulseMonitor {
public:
    enum class Format { Int16, Float32 };
    struct Options {
        Format format = Format::Int16;
        // Reopen on the new default sink's monitor when the default sink changes.
        bool follow_default = false;
        std::string client_name = "Corvane";
        // How much sound the server gathers before it sends it: the stream's latency, and how
        // often the server and the reading thread wake.
        std::chrono::milliseconds fragment{10};
    };

    explicit PulseMonitor(Options options);
    ~PulseMonitor();
    PulseMonitor(const PulseMonitor&) = delete;
    PulseMonitor& operator=(const PulseMonitor&) = delete;

    // Connects when needed and opens the stream on the default sink's monitor, at the sink's rate
    // and channel count. False when no server answers or there is no default sink.
    [[nodiscard]] bool Open();
    void Close();
    bool IsOpen() const { return stream_ != nullptr; }

    // Appends every waiting sample (whole frames, native byte order); a gap in the recording reads
    // as silence. False when the stream or the connection is gone.
    [[nodiscard]] bool Read(std::vector<uint8_t>& bytes);

    // Asks the server to send sound in pieces of this length from now on (on the open stream and
    // on the next one).
    void SetFragment(std::chrono::milliseconds fragment);

    int Channels() const { return channels_; }
    int Rate() const { return rate_; }
    int BytesPerFrame() const;
    // The sink whose monitor is being read.
    const std::string& Sink() const { return sink_; }

private:
    bool Connect();
    void Disconnect();
    bool OpenStream();
    void CloseStream();
    // Runs the loop until `done` or the time is up; false on time-out or a failed connection.
    template <typename Done>
    bool RunUntil(Done done, int timeout_ms);
    void Dispatch();
    std::string DefaultSink();

    static void OnContextEvent(pa_context* context, int facility, uint32_t index, void* self);

    Options options_;
    std::unique_ptr<PulseLoop> loop_;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::string sink_;
    int channels_ = 0;
    int rate_ = 0;
    bool default_changed_ = false;
};

} // namespace corvane
