/*
 * Builds, in a fixed order, the objects a keyboard command runs on: the session and its model,
 * then the store, then a layout over the store for the command's device type, and last the
 * connection state and the device tasks. The tasks get the run itself as their window state and as
 * the sink for the firmware number, so the values a command sets are what the tasks read.
 */
#include "tools/corvanectl/DeviceRun.h"

#include "app/StoreLayoutSwitch.h"
#include "catalogue/Layout.h"
#include "device/ConnectionState.h"
#include "device/KeyboardDevice.h"
#include "keys/KeyCodes.h"
#include "platform/XdgFolders.h"
#include "store/ConfigStore.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/LanguageTexts.h"

namespace corvane::ctl {

DeviceRun::DeviceRun(const CommandLine& cmd) : m_cmd(cmd)
{
}

DeviceRun::~DeviceRun() = default;

int DeviceRun::Open(std::FILE* err)
{
    // A failed session or a missing model is a usage error; a store that will not open is a plain
    // failure.
    if (!m_session.Open(m_cmd, err))
        return ExitUsage;
    const DeviceRecord* model = m_session.RequireModel(m_cmd, err);
    if (!model)
        return ExitUsage;
    if (!m_session.OpenStore(m_cmd, err))
        return ExitFailure;

    m_storeSwitch = std::make_unique<StoreLayoutSwitch>(Store());
    m_layout = std::make_unique<Layout>(m_session.GetCatalogue(), m_cmd.programDir, *m_storeSwitch, m_views,
                                        Layout::Views{});
    const bool read = m_layout->LoadLayout(m_cmd.deviceType);
    // Any non-zero status ends Open before the connection and the tasks exist.
    if (const int status = m_session.CheckLayoutLoad(m_cmd, *model, read, err))
        return status;

    m_connection = std::make_unique<ConnectionState>(m_session.Device(), m_session.GetCatalogue().DeviceModes(),
                                                     m_views, m_views, m_views, m_cmd.deviceType);
    m_tasks = std::make_unique<DeviceTasks>(m_session.Device(), m_session.GetClock(), Store(), *m_layout, *this,
                                            m_views, *this, &KeyCodeFromVirtualKey);
    return 0;
}

void DeviceRun::Rescan()
{
    // Needs Open to have returned 0, because m_connection is null before that.
    m_connection->RescanAndSetUp();
}

bool DeviceRun::KeyboardReady()
{
    // The interface is chosen only once the keyboard is both present and connected.
    return m_connection->Present() && m_connection->Connected() && m_session.Device().ChooseInterface();
}

int DeviceRun::RequireKeyboard(std::FILE* err)
{
    if (KeyboardReady())
        return 0;
    std::fprintf(err, "corvanectl: no keyboard of device type %d found\n", m_cmd.deviceType);
    return ExitFailure;
}

int DeviceRun::OpenConnected(std::FILE* err)
{
    if (const int status = Open(err))
        return status;
    Rescan();
    return RequireKeyboard(err);
}

LayoutState DeviceRun::LayoutSnapshot() const
{
    return m_layout->Snapshot();
}

TextLookup& DeviceRun::Texts()
{
    if (!m_texts) {
        const tarn::CString name = Catalogue::DeviceName(m_cmd.programDir);
        m_texts = std::make_unique<LanguageTexts>(m_cmd.programDir, XdgFolders::ConfigHome(), name, m_cmd.language);
    }
    return *m_texts;
}

int DeviceRun::TextsLanguage()
{
    // Called to create m_texts on first use, so the next line never reads through a null pointer.
    Texts();
    return m_texts->Lcid();
}

int DeviceRun::ConnectionMode()
{
    // Also answers after a failed Open or with no keyboard; -1 then stands for no mode.
    return m_connection && m_connection->Present() ? m_connection->ConnectionMode() : -1;
}

} // namespace corvane::ctl
