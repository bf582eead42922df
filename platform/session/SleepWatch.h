#pragma once

#include <systemd/sd-bus.h>

#include <functional>
#include <string>
#include <thread>

namespace corvane {

// Tells when the system wakes from sleep (logind's PrepareForSleep signal with false), so the
// program can look for its keyboard again: one that was reset or replugged during sleep gets
// its lighting and keys back. Listens on a thread of its own that sleeps until the bus speaks.
class SleepWatch {
public:
    using Handler = std::function<void()>;

    SleepWatch() = default;
    ~SleepWatch();
    SleepWatch(const SleepWatch&) = delete;
    SleepWatch& operator=(const SleepWatch&) = delete;

    // The system bus, or the bus at address (tests use a private one). False when the bus
    // cannot be reached; the program then simply does not hear of resumes.
    [[nodiscard]] bool Start(Handler onResume, const std::string& address = {});
    void Stop();

    // The match on logind's signal, as the bus gets it.
    static const char* MatchRule();

private:
    static int OnSignal(sd_bus_message* message, void* self, sd_bus_error* error);
    void Watch();

    sd_bus* m_bus = nullptr;
    sd_bus_slot* m_slot = nullptr;
    int m_stopFd = -1;
    Handler m_onResume;
    std::thread m_thread;
};

} // namespace corvane
