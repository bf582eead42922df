#pragma once

#include "tarnui/platform/CString.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>

namespace corvane {

class HttpClient;
class UpgradeHost;
class UpgradeView;
struct UpdatePackage;

// Keeps the program and the keyboard's firmware current from the update server: the version
// checks, the downloads with their unpacking and start, and the settings page's two buttons.
// The checks and downloads run on the worker; the buttons on the interface thread.
class Upgrade {
public:
    static constexpr int NoProgramUpdateText = 175;
    static constexpr int FirmwareUpdateText = 176;
    static constexpr int FirmwareReinstallText = 177;
    static constexpr int ProgramTitle = 156;
    static constexpr int FirmwareTitle = 157;

    Upgrade(HttpClient& http, UpgradeView& view, UpgradeHost& host, std::filesystem::path update_folder);

    // config.xml's update address and installed version.
    void SetProgramSource(const tarn::CString& address, const tarn::CString& version);
    // The current model's firmware update address, from its layout file.
    void SetFirmwareAddress(const tarn::CString& address);

    // The program check on the worker: asks for the newest program version; when it is newer,
    // installs it at once and marks the program button.
    void CheckProgram();
    // The first half of the program check: keeps the server's version when it is usable and answers
    // whether it is newer than the installed one.
    bool FetchProgramVersion();
    // The server's half of the firmware check: empties the newest firmware version and asks for it again.
    void FetchFirmwareVersion();
    // The rest of the firmware check, with the keyboard's version number (-1 when it did not
    // answer): when the server's is newer, marks the firmware button and queues the tool.
    void OnKeyboardFirmwareVersion(int number);

    // The two installs on the worker: download the package, unpack it into the update folder and start its
    // executable, then end the program. Nothing is started unless all of that succeeded in this
    // run; answers the executable started.
    std::optional<std::filesystem::path> InstallProgram();
    std::optional<std::filesystem::path> StartFirmwareTool();

    // The settings page's buttons.
    void OnProgramButton();
    void OnFirmwareButton();

    tarn::CString NewestProgramVersion() const;
    tarn::CString NewestFirmwareVersion() const;
    bool ProgramMarked() const { return m_programMarked; }
    bool FirmwareMarked() const { return m_firmwareMarked; }

private:
    std::optional<std::filesystem::path> DownloadAndStart(const UpdatePackage& package, const tarn::CString& address,
                                                          const tarn::CString& version);
    // The server's version text below an address; empty unless usable.
    tarn::CString FetchVersion(const tarn::CString& address);

    HttpClient& m_http;
    UpgradeView& m_view;
    UpgradeHost& m_host;
    const std::filesystem::path m_folder;

    mutable std::mutex m_mutex;
    tarn::CString m_programAddress;
    tarn::CString m_programVersion;
    tarn::CString m_firmwareAddress;
    tarn::CString m_newestProgram;
    tarn::CString m_newestFirmware;
    std::atomic<bool> m_programMarked{false};
    std::atomic<bool> m_firmwareMarked{false};
};

} // namespace corvane
