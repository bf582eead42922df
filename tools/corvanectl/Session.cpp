/*
 * Builds the HID stack, keyboard device and catalogue that a command runs against. Open picks
 * either an emulated bus on a virtual clock or the machine's transport wrapped in a recorder. It
 * may add a trace layer on top, creates the KeyboardDevice over the outermost layer and feeds it
 * the catalogue's models. Emulated runs then add the keyboards named by --emulate. The other
 * methods open the configuration store, look up the requested model, explain database and layout
 * failures, and print the transcript and emulated state after a command.
 */
#include "tools/corvanectl/Session.h"

#include "catalogue/CatalogueSink.h"
#include "device/KeyboardDevice.h"
#include "emulator/EmulatedHidBus.h"
#include "emulator/EmulatorLinks.h"
#include "emulator/VirtualClock.h"
#include "platform/DataFolder.h"
#include "platform/FileName.h"
#include "platform/HidTrace.h"
#include "platform/HidTransport.h"
#include "platform/RecordingTransport.h"
#include "platform/XdgFolders.h"
#include "store/ConfigStore.h"
#include "tools/corvanectl/RealBus.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace corvane::ctl {

namespace {

// Feeds the catalogue's modes to the device link as the program does at start-up.
class ModelSink : public CatalogueSink {
public:
    // Holds a reference to the caller's pointer, so the sink must not outlive the local `device`
    // in Open.
    explicit ModelSink(KeyboardDevice*& device) : m_device(device) {}
    void AddDevice(const tarn::CString&, int, int, int, bool) override {}
    void AddModel(int vid, int pid, const tarn::CString& product, int type, int mode, const tarn::CString& pattern) override
    {
        m_device->AddModel(vid, pid, product, type, mode, pattern);
    }
    void SetVersionText(const tarn::CString&) override {}
    void SetCopyrightText(const tarn::CString&) override {}

private:
    KeyboardDevice*& m_device;
};

} // namespace

Session::Session() = default;
Session::~Session() = default;

bool Session::Open(const CommandLine& cmd, std::FILE* err)
{
    if (cmd.emulate) {
        // The clock is made first because the bus is built on it. m_emulated keeps a raw pointer
        // before ownership moves into m_transport.
        auto clock = std::make_unique<VirtualClock>();
        auto bus = std::make_unique<EmulatedHidBus>(*clock);
        m_emulated = bus.get();
        m_clock = std::move(clock);
        m_transport = std::move(bus);
    } else {
        m_clock = MakeSystemClock();
        m_hidapi = MakeRealTransport();
        auto recorder = std::make_unique<RecordingTransport>(
            *m_hidapi, *m_clock, [this](uint16_t vid, uint16_t pid) { return m_catalogue.FirstModeOf(vid, pid); });
        m_recorder = recorder.get();
        m_transport = std::move(recorder);
    }
    HidTransport* bus = m_transport.get();
    // When a trace is asked for, it wraps whichever bus was built, and the device talks through
    // the trace.
    if (HidTraceRequested()) {
        m_trace = MakeHidTrace(*bus, *m_clock, [this](uint16_t vid, uint16_t pid) { return m_catalogue.FirstModeOf(vid, pid); });
        bus = m_trace.get();
    }
    m_device = std::make_unique<KeyboardDevice>(*bus, *m_clock);
    KeyboardDevice* device = m_device.get();
    ModelSink sink(device);
    // This must follow the device's creation, because the sink forwards each AddModel to it.
    m_catalogue.Read(cmd.programDir, sink);
    if (!cmd.emulate)
        return true;
    EmulatorLinks emulated;
    std::string error;
    // A parse failure and a failure to add the keyboards both leave their reason in `error`.
    if (!EmulatorLinks::Parse(*cmd.emulate, emulated, error) || !emulated.AddTo(*m_emulated, m_catalogue, error)) {
        std::fprintf(err, "corvanectl: %s\n", error.c_str());
        return false;
    }
    return true;
}

std::filesystem::path Session::DataFolderOf(const CommandLine& cmd)
{
    // An explicit data folder wins; otherwise the folder comes from the XDG data home and the
    // device name.
    if (cmd.dataDir)
        return *cmd.dataDir;
    return DataFolder::ForDevice(XdgFolders::DataHome(), Catalogue::DeviceName(cmd.programDir));
}

bool Session::OpenStore(const CommandLine& cmd, std::FILE* err)
{
    const std::filesystem::path folder = DataFolderOf(cmd);
    // Creating the "db" level also creates the data folder above it; failure stops before any
    // store exists.
    if (!DataFolder::CreateLevels(folder / "db")) {
        std::fprintf(err, "corvanectl: cannot create the data folder %s\n", (folder / "db").c_str());
        return false;
    }
    m_store = std::make_unique<ConfigStore>();
    m_store->SetDataFolder(folder);
    return true;
}

const DeviceRecord* Session::RequireModel(const CommandLine& cmd, std::FILE* err)
{
    const DeviceRecord* model = m_catalogue.FindModel(cmd.deviceType);
    if (!model)
        std::fprintf(err, "corvanectl: no keyboard model of device type %d in %s\n", cmd.deviceType,
                     (cmd.programDir / Catalogue::FileName).c_str());
    return model;
}

int Session::CheckLayoutLoad(const CommandLine& cmd, const DeviceRecord& model, bool read, std::FILE* err)
{
    // A database that did not open is reported ahead of any layout problem.
    if (!m_store->IsOpened()) {
        std::fprintf(err, "corvanectl: cannot open the database %s\n",
                     ConfigStore::DatabasePath(m_store->DataFolder(), model.name).c_str());
        return 1;
    }
    if (read)
        return 0;
    const std::filesystem::path file = cmd.programDir / "layouts" / (SafeFileName(model.device_info) + ".xml");
    const std::string problem = FileProblem(file);
    std::fprintf(err, "corvanectl: cannot read the layout %s: %s\n", file.c_str(),
                 problem.empty() ? "not a layout file" : problem.c_str());
    return 1;
}

std::string Session::FileProblem(const std::filesystem::path& file)
{
    std::error_code ec;
    if (!std::filesystem::exists(file, ec))
        return "no such file";
    if (std::filesystem::is_directory(file, ec))
        return "a folder, not a file";
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::strerror(errno);
    return "";
}

void Session::PrintTranscript(std::FILE* out) const
{
    // The emulated bus's transcript is preferred, then the recorder's. With neither, the list is
    // empty.
    const std::vector<Transcript::Entry> entries =
        m_emulated ? m_emulated->GetTranscript().Entries()
                   : (m_recorder ? m_recorder->GetTranscript().Entries() : std::vector<Transcript::Entry>{});
    for (const Transcript::Entry& e : entries)
        std::fprintf(out, "%s\n", Transcript::Format(e).c_str());
}

void Session::PrintAfterCommand(const CommandLine& cmd, std::FILE* out) const
{
    // The transcript is printed only on request. The emulator state is always attempted but prints
    // nothing on real hardware.
    if (cmd.transcript)
        PrintTranscript(out);
    PrintEmulatorState(out);
}

void Session::PrintEmulatorState(std::FILE* out) const
{
    if (!m_emulated)
        return;
    for (const auto& keyboard : m_emulated->Keyboards()) {
        for (const std::string& line : keyboard->StateLines())
            std::fprintf(out, "state %s\n", line.c_str());
    }
}

} // namespace corvane::ctl
