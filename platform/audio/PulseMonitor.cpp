/*
 * Records the default sink's monitor source through libpulse, on a PulseLoop that only the owner's
 * calls drive. Connect builds the loop and the context. OpenStream asks the server for the default
 * sink and its monitor, then opens a record stream there. Read drains the loop before it takes the
 * queued sound. Every wait for an answer goes through RunUntil, which iterates the loop until a
 * flag set by a libpulse callback turns true, the time runs out or the context fails; when
 * following the default, a server event sets default_changed_ and the next Read reopens the
 * stream.
 */
#include "platform/audio/PulseMonitor.h"

#include "platform/audio/PulseLoop.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>

namespace corvane {

namespace {

// Bounds every RunUntil wait here, not only the connection: the server-info and sink-info queries
// and the stream's start too.
constexpr int ConnectTimeoutMs = 3000;
// The queue holds a quarter second while nobody reads.
constexpr pa_usec_t QueueUs = 250'000;

// maxlength holds QueueUs of sound, (uint32_t)-1 leaves tlength, prebuf and minreq to the server,
// and fragsize is the fragment's duration in bytes, at least 1 ms. At 48000 Hz stereo S16 a 10 ms
// fragment gives 480 frames of 4 bytes, 1920 bytes, and maxlength 48000 bytes; a 0 ms fragment is
// raised to 1000 µs, 192 bytes.
pa_buffer_attr BufferFor(std::chrono::milliseconds fragment, const pa_sample_spec& format)
{
    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(pa_usec_to_bytes(QueueUs, &format));
    attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(fragment).count();
    attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(static_cast<pa_usec_t>(std::max<int64_t>(us, 1000)), &format));
    return attr;
}

// Carries a query's answer from a libpulse callback, reached through its void* data, back to the
// RunUntil that waits on done.
template <typename Answer>
struct Request {
    Answer answer{};
    bool done = false;
};

} // namespace

PulseMonitor::PulseMonitor(Options options) : options_(std::move(options)) {}

PulseMonitor::~PulseMonitor()
{
    Close();
}

// Stereo Int16 gives 2 × 2 = 4 bytes per frame and stereo Float32 gives 8; channels_ stays 0 until
// a stream has opened.
int PulseMonitor::BytesPerFrame() const
{
    return channels_ * (options_.format == Format::Int16 ? 2 : 4);
}

template <typename Done>
bool PulseMonitor::RunUntil(Done done, int timeout_ms)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + milliseconds(timeout_ms);
    while (!done()) {
        // Checked on each pass, so a failed or ended connection returns false at once instead of
        // waiting out the time.
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED)
            return false;
        const auto left = duration_cast<microseconds>(end - steady_clock::now()).count();
        if (left <= 0)
            return false;
        // Rounds the microseconds left up to whole milliseconds, so 1500 µs waits 2 ms and the
        // last sliver waits 1 ms instead of making zero-wait passes.
        if (loop_->Iterate(static_cast<int>((left + 999) / 1000)) < 0)
            return false;
    }
    return true;
}

void PulseMonitor::Dispatch()
{
    // Runs all ready work without waiting, so stream data and query answers that arrived since the
    // last call reach their callbacks.
    loop_->Drain();
}

bool PulseMonitor::Connect()
{
    if (context_) {
        if (pa_context_get_state(context_) == PA_CONTEXT_READY)
            return true;
        Disconnect();
    }
    loop_ = std::make_unique<PulseLoop>();
    context_ = pa_context_new(loop_->Api(), options_.client_name.c_str());
    // PA_CONTEXT_NOAUTOSPAWN keeps the connect from starting a server when none runs; any failure,
    // including no ready state within ConnectTimeoutMs, tears down the context and the loop.
    if (!context_ || pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        !RunUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; }, ConnectTimeoutMs)) {
        Disconnect();
        return false;
    }
    if (options_.follow_default) {
        pa_context_set_subscribe_callback(
            context_,
            [](pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self) {
                OnContextEvent(context, static_cast<int>(type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK), index, self);
            },
            this);
        // Subscribes to server events only; the operation is released without waiting for its
        // answer.
        if (pa_operation* op = pa_context_subscribe(context_, PA_SUBSCRIPTION_MASK_SERVER, nullptr, nullptr))
            pa_operation_unref(op);
    }
    return true;
}

void PulseMonitor::OnContextEvent(pa_context* context, int facility, uint32_t, void* self)
{
    // The query's reply arrives on a later loop pass and only sets default_changed_, which Read
    // acts on.
    if (facility != PA_SUBSCRIPTION_EVENT_SERVER)
        return;
    // The server changed something of its own; ask whether it was the default sink.
    pa_operation* op = pa_context_get_server_info(
        context,
        [](pa_context*, const pa_server_info* info, void* data) {
            auto* monitor = static_cast<PulseMonitor*>(data);
            // A missing reply or name leaves the flag alone; the same name as sink_ is no change.
            if (info && info->default_sink_name && monitor->sink_ != info->default_sink_name)
                monitor->default_changed_ = true;
        },
        self);
    if (op)
        pa_operation_unref(op);
}

void PulseMonitor::Disconnect()
{
    // The stream goes first because it belongs to the context, and the subscribe callback is
    // cleared so no event reaches this object during teardown. The loop is reset last because the
    // context runs on its API.
    CloseStream();
    if (context_) {
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    loop_.reset();
}

std::string PulseMonitor::DefaultSink()
{
    Request<std::string> request;
    pa_operation* op = pa_context_get_server_info(
        context_,
        [](pa_context*, const pa_server_info* info, void* data) {
            auto* r = static_cast<Request<std::string>*>(data);
            if (info && info->default_sink_name)
                r->answer = info->default_sink_name;
            r->done = true;
        },
        &request);
    // Gives an empty name when the query could not be sent or went unanswered in time; cancelling
    // keeps the callback from writing into request after this frame ends.
    if (!op)
        return {};
    const bool answered = RunUntil([&] { return request.done; }, ConnectTimeoutMs);
    if (!answered)
        pa_operation_cancel(op);
    pa_operation_unref(op);
    return answered ? request.answer : std::string();
}

bool PulseMonitor::OpenStream()
{
    struct SinkFacts {
        std::string monitor;
        pa_sample_spec sampleFormat{};
    };
    // Set before the stream opens, even when opening then fails; OnContextEvent compares the
    // default against it.
    sink_ = DefaultSink();
    if (sink_.empty())
        return false;
    Request<SinkFacts> request;
    pa_operation* op = pa_context_get_sink_info_by_name(
        context_, sink_.c_str(),
        [](pa_context*, const pa_sink_info* info, int eol, void* data) {
            // The callback runs once per matching sink, then once more with eol nonzero at the end
            // of the list or on an error, so done waits for that last call.
            auto* r = static_cast<Request<SinkFacts>*>(data);
            if (info && info->monitor_source_name) {
                r->answer.monitor = info->monitor_source_name;
                r->answer.sampleFormat = info->sample_spec;
            }
            if (eol != 0)
                r->done = true;
        },
        &request);
    if (!op)
        return false;
    const bool answered = RunUntil([&] { return request.done; }, ConnectTimeoutMs);
    if (!answered)
        pa_operation_cancel(op);
    pa_operation_unref(op);
    if (!answered || request.answer.monitor.empty())
        return false;

    pa_sample_spec sampleFormat = request.answer.sampleFormat;
    // Keeps the sink's rate and channel count, but uses the sample format from options_.
    sampleFormat.format = options_.format == Format::Int16 ? PA_SAMPLE_S16NE : PA_SAMPLE_FLOAT32NE;
    if (!pa_sample_spec_valid(&sampleFormat))
        return false;
    stream_ = pa_stream_new(context_, "Music", &sampleFormat, nullptr);
    if (!stream_)
        return false;
    const pa_buffer_attr attr = BufferFor(options_.fragment, sampleFormat);
    // A stream stays on the sink it was opened on; following the default is done by reopening.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
    // PA_STREAM_ADJUST_LATENCY lets the server tune its buffering to fragsize. The wait ends on
    // any final state, and only READY counts as opened.
    if (pa_stream_connect_record(stream_, request.answer.monitor.c_str(), &attr, flags) < 0 ||
        !RunUntil(
            [this] {
                const pa_stream_state_t state = pa_stream_get_state(stream_);
                return state == PA_STREAM_READY || state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED;
            },
            ConnectTimeoutMs) ||
        pa_stream_get_state(stream_) != PA_STREAM_READY) {
        CloseStream();
        return false;
    }
    channels_ = sampleFormat.channels;
    rate_ = static_cast<int>(sampleFormat.rate);
    // Clears a change seen before or during the reopen, since the stream now sits on the current
    // default.
    default_changed_ = false;
    return true;
}

void PulseMonitor::SetFragment(std::chrono::milliseconds fragment)
{
    // options_ keeps the new length either way, so the next OpenStream uses it even when no ready
    // stream takes it now.
    if (fragment == options_.fragment)
        return;
    options_.fragment = fragment;
    if (!stream_ || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return;
    // Answered on a later Read; a refusal leaves the old size, which still works.
    const pa_buffer_attr attr = BufferFor(fragment, *pa_stream_get_sample_spec(stream_));
    if (pa_operation* op = pa_stream_set_buffer_attr(stream_, &attr, nullptr, nullptr))
        pa_operation_unref(op);
}

void PulseMonitor::CloseStream()
{
    if (!stream_)
        return;
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
}

bool PulseMonitor::Open()
{
    CloseStream();
    return Connect() && OpenStream();
}

void PulseMonitor::Close()
{
    Disconnect();
}

bool PulseMonitor::Read(std::vector<uint8_t>& bytes)
{
    if (!stream_)
        return false;
    Dispatch();
    // Checked after draining, so a connection lost meanwhile closes everything and IsOpen turns
    // false.
    if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
        Close();
        return false;
    }
    if (default_changed_) {
        CloseStream();
        // A failed reopen leaves stream_ null, so later Reads return false until Open.
        if (!OpenStream())
            return false;
    }
    if (pa_stream_get_state(stream_) != PA_STREAM_READY) {
        CloseStream();
        return false;
    }
    for (;;) {
        const void* data = nullptr;
        size_t size = 0;
        // Takes queued pieces until the queue is empty; a null pointer with a nonzero size is a
        // gap and is filled with zeros. Each nonzero piece is dropped before the next peek.
        if (pa_stream_peek(stream_, &data, &size) < 0)
            return false;
        if (size == 0)
            break;
        if (data)
            bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
        else
            bytes.resize(bytes.size() + size, 0);
        pa_stream_drop(stream_);
    }
    return true;
}

} // namespace corvane
