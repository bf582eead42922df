/*
 * Runs the program and firmware update checks and the installs that follow them. Addresses and the
 * installed version are set under m_mutex and copied out before any request, so the lock is never
 * held during network work; the newest versions found are stored under the same lock. The program
 * check is FetchProgramVersion followed by InstallProgram. The firmware check is split:
 * FetchFirmwareVersion asks the server, and OnKeyboardFirmwareVersion compares once the keyboard
 * answers. Both installs go through DownloadAndStart. The marked flags are atomics because the
 * button handlers read them on the interface thread.
 */
#include "upgrade/Upgrade.h"

#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "upgrade/HttpClient.h"
#include "upgrade/UnzipToFolder.h"
#include "upgrade/UpdatePackage.h"
#include "upgrade/UpgradeHost.h"
#include "upgrade/UpgradeView.h"
#include "upgrade/Versions.h"

namespace corvane {

namespace fs = std::filesystem;

Upgrade::Upgrade(HttpClient& http, UpgradeView& view, UpgradeHost& host, fs::path update_folder)
    : m_http(http), m_view(view), m_host(host), m_folder(std::move(update_folder))
{
}

void Upgrade::SetProgramSource(const tarn::CString& address, const tarn::CString& version)
{
    std::lock_guard lock(m_mutex);
    m_programAddress = address;
    m_programVersion = version;
}

void Upgrade::SetFirmwareAddress(const tarn::CString& address)
{
    std::lock_guard lock(m_mutex);
    m_firmwareAddress = address;
}

tarn::CString Upgrade::NewestProgramVersion() const
{
    std::lock_guard lock(m_mutex);
    return m_newestProgram;
}

tarn::CString Upgrade::NewestFirmwareVersion() const
{
    std::lock_guard lock(m_mutex);
    return m_newestFirmware;
}

tarn::CString Upgrade::FetchVersion(const tarn::CString& address)
{
    // An empty address would turn into a request for a host named "version".
    if (address.IsEmpty())
        return {};
    tarn::CString text;
    // Every failure answers an empty text, which the callers take as "no version".
    if (m_http.HttpGetText(UpdatePackage::VersionAddress(address), text) != HttpClient::Done)
        return {};
    if (!IsUsableVersionText(text.view())) {
        Log::Write(LogLevel::Warning, "upgrade", "the server's version text is not a version; ignored");
        return {};
    }
    return text;
}

void Upgrade::CheckProgram()
{
    if (!FetchProgramVersion())
        return;
    InstallProgram();
    // The mark is set whatever InstallProgram answered, so the program button can queue the
    // install again.
    m_programMarked = true;
    m_view.SetUpgradeStatus(UpgradeView::ProgramButton, 1);
}

bool Upgrade::FetchProgramVersion()
{
    tarn::CString address;
    tarn::CString installed;
    {
        std::lock_guard lock(m_mutex);
        address = m_programAddress;
        installed = m_programVersion;
    }
    const tarn::CString text = FetchVersion(address);
    if (text.IsEmpty())
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_newestProgram = text;
    }
    // CompareVersions answers 1 for a newer offer and 2 when the part counts differ, so both count
    // as an update; 0 and -1 do not. Example: installed "1.2" with server "1.2.1" gives 2.
    return CompareVersions(installed.view(), text.view()) >= 1;
}

void Upgrade::FetchFirmwareVersion()
{
    tarn::CString address;
    {
        std::lock_guard lock(m_mutex);
        // Emptied first, so a failed fetch leaves nothing for OnKeyboardFirmwareVersion to
        // compare. Readers between the two locks see empty, not the previous value.
        m_newestFirmware = tarn::CString();
        address = m_firmwareAddress;
    }
    const tarn::CString text = FetchVersion(address);
    std::lock_guard lock(m_mutex);
    m_newestFirmware = text;
}

void Upgrade::OnKeyboardFirmwareVersion(int number)
{
    // A keyboard answer of -1 never counts as older, so no mark or tool follows.
    if (!IsFirmwareNewer(number, NewestFirmwareVersion().view()))
        return;
    m_firmwareMarked = true;
    m_view.SetUpgradeStatus(UpgradeView::FirmwareButton, 1);
    m_host.QueueFirmwareTool();
}

std::optional<fs::path> Upgrade::InstallProgram()
{
    tarn::CString address;
    {
        std::lock_guard lock(m_mutex);
        address = m_programAddress;
    }
    // Uses the version last stored by FetchProgramVersion; while none is stored it is empty and
    // DownloadAndStart refuses it.
    return DownloadAndStart(UpdatePackage::Program, address, NewestProgramVersion());
}

std::optional<fs::path> Upgrade::StartFirmwareTool()
{
    tarn::CString address;
    {
        std::lock_guard lock(m_mutex);
        address = m_firmwareAddress;
    }
    return DownloadAndStart(UpdatePackage::FirmwareTool, address, NewestFirmwareVersion());
}

std::optional<fs::path> Upgrade::DownloadAndStart(const UpdatePackage& package, const tarn::CString& address,
                                                  const tarn::CString& version)
{
    // The version names files in the update folder, so only a checked one is used.
    if (address.IsEmpty() || !IsUsableVersionText(version.view()) || !DataFolder::CreateLevels(m_folder))
        return std::nullopt;
    // Both names come from the checked version, so they stay directly inside m_folder.
    const fs::path zip = m_folder / package.ZipName(version).ToUtf8();
    const fs::path program = m_folder / package.ExecutableName(version).ToUtf8();
    // An executable left by an earlier run must not pass for this run's.
    std::error_code ec;
    fs::remove(program, ec);
    if (m_http.HttpDownloadFile(package.ZipAddress(address, version), zip) != HttpClient::Done)
        return std::nullopt;
    const bool unpacked = UnzipToFolder::Run(zip, m_folder);
    // The zip is removed whether or not unpacking succeeded.
    fs::remove(zip, ec);
    if (!unpacked) {
        Log::Write(LogLevel::Warning, "upgrade", "%s could not be unpacked safely; nothing is started", zip.c_str());
        return std::nullopt;
    }
    // symlink_status makes a link bearing the executable's name fail this check.
    if (!fs::is_regular_file(fs::symlink_status(program, ec))) {
        Log::Write(LogLevel::Warning, "upgrade", "the package holds no %s", program.filename().c_str());
        return std::nullopt;
    }
    // Packages made on Windows carry no modes.
    fs::permissions(program, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    // ec also carries a failure to add the execute bits, which stops the start.
    if (ec || !m_host.StartProgram(program)) {
        Log::Write(LogLevel::Warning, "upgrade", "%s could not be started", program.c_str());
        return std::nullopt;
    }
    // The process is ended only after the start succeeded.
    m_host.EndProcess();
    return program;
}

void Upgrade::OnProgramButton()
{
    // Without a mark, the button only shows an OK box.
    if (m_programMarked)
        m_host.QueueProgramInstall();
    else
        m_view.ShowMessage(NoProgramUpdateText, ProgramTitle, UpgradeView::MessageOk);
}

void Upgrade::OnFirmwareButton()
{
    const int text = m_firmwareMarked ? FirmwareUpdateText : FirmwareReinstallText;
    // Any answer except AnswerNo queues the tool, and without a mark the text offers a reinstall.
    if (m_view.ShowMessage(text, FirmwareTitle, UpgradeView::MessageYesNo) != UpgradeView::AnswerNo)
        m_host.QueueFirmwareTool();
}

} // namespace corvane
