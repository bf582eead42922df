#pragma once

#include "catalogue/Catalogue.h"
#include "platform/Clock.h"
#include "tools/corvanectl/CommandLine.h"

#include <cstdio>
#include <memory>

namespace corvane {
class EmulatedHidBus;
class RecordingTransport;
class HidTransport;
class ConfigStore;
class KeyboardDevice;
} // namespace corvane

namespace corvane::ctl {


// What every device command stands on: the catalogue, a clock, the HID bus (the real one or the
// emulator of --emulate) and the device link that knows the catalogue's modes.
class Session {
public:
    Session();
    ~Session();

    // False with a one-line message on `err` when the --emulate text is unusable.
    bool Open(const CommandLine& cmd, std::FILE* err);

    // The per-user data folder: --data-dir, else "<XDG data home>/<device name> Files/".
    static std::filesystem::path DataFolderOf(const CommandLine& cmd);
    // The model databases' folder below the data folder, created as the program does at start.
    bool OpenStore(const CommandLine& cmd, std::FILE* err);
    ConfigStore& Store() { return *m_store; }

    // The catalogue's model of --device-type; null after a one-line message on `err`.
    const DeviceRecord* RequireModel(const CommandLine& cmd, std::FILE* err);
    // After the layout of `model` was loaded (`read` says whether its file was): 0, or 1 after
    // naming the database or the layout file that cannot be used, and why.
    int CheckLayoutLoad(const CommandLine& cmd, const DeviceRecord& model, bool read, std::FILE* err);
    // Why a product file cannot be read ("no such file", the system's reason), or "" when it can.
    static std::string FileProblem(const std::filesystem::path& file);

    Catalogue& GetCatalogue() { return m_catalogue; }
    KeyboardDevice& Device() { return *m_device; }
    Clock& GetClock() { return *m_clock; }
    EmulatedHidBus* Emulated() { return m_emulated; }
    HidTransport& Transport() { return *m_transport; }

    // Every report so far, of the emulator or of the real bus; with --emulate, the keyboard's
    // decoded state.
    void PrintTranscript(std::FILE* out) const;
    void PrintEmulatorState(std::FILE* out) const;
    // The transcript (with --transcript) and then the emulator's state (with --emulate).
    void PrintAfterCommand(const CommandLine& cmd, std::FILE* out) const;

private:
    Catalogue m_catalogue;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<HidTransport> m_hidapi;
    std::unique_ptr<HidTransport> m_transport;
    EmulatedHidBus* m_emulated = nullptr;
    RecordingTransport* m_recorder = nullptr;
    std::unique_ptr<RecordingTransport> m_trace; // CORVANE_TRACE=hid
    std::unique_ptr<KeyboardDevice> m_device;
    std::unique_ptr<ConfigStore> m_store;
};

} // namespace corvane::ctl
