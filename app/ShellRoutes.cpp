/*
 * Ties the main window to the desktop: the autostart check follows the context's autostart switch,
 * scans drive a balloon about a keyboard closed to this user, and the first paint can be traced.
 * AfterScan runs on the worker thread, so every window change it needs is handed to m_runOnUi, and
 * m_balloonShown is atomic because both threads touch it.
 */
#include "app/ShellRoutes.h"

#include "app/AutostartSwitch.h"
#include "app/KeyboardDlg.h"
#include "app/MainWindowIds.h"
#include "app/ProgramServices.h"
#include "platform/TraceRequest.h"
#include "tarnui/controls/CCheckButton.h"
#include "tarnui/windows/MAirBladder.h"

#include <chrono>
#include <cstdio>

namespace corvane {

namespace {

constexpr TarnUI::AIRBLADDER_MODE AboveCentred = 4;

} // namespace

ShellRoutes::ShellRoutes(KeyboardDlg& dialog, ProcessContext& context, RunOnUi runOnUi)
    : m_dialog(dialog), m_context(context), m_runOnUi(std::move(runOnUi))
{
}

bool ShellRoutes::AutostartOn()
{
    // No autostart switch in the context reads as off.
    return m_context.autostart && m_context.autostart->IsOn();
}

void ShellRoutes::OnAutostartClick()
{
    auto* check = dynamic_cast<TarnUI::CCheckButton*>(m_dialog.GetControl(MainId::AutostartCheck));
    if (!check || !m_context.autostart)
        return;
    AutostartSwitch& autostart = *m_context.autostart;
    (void)(check->GetCheck() ? autostart.TurnOn() : autostart.TurnOff());
    // A failed write must not leave the check saying the program starts at log-in.
    check->SetCheck(autostart.IsOn() ? 1 : 0);
}

void ShellRoutes::AfterScan(bool present)
{
    if (present) {
        if (m_balloonShown)
            m_runOnUi([this] {
                m_dialog.ShowAirBladder(0);
                m_balloonShown = false;
            });
        return;
    }
    // Built once, on the first scan without a keyboard; where the services give no HID nodes it
    // stays empty, so every such scan returns here.
    if (!m_notice) {
        auto nodes = m_dialog.Core().Services().HidNodes();
        if (!nodes)
            return;
        m_notice.emplace(std::move(*nodes));
    }
    if (const auto closed = m_notice->Check(m_dialog.Core().GetCatalogue().DeviceModes()))
        m_runOnUi([this, node = *closed] { ShowBalloon(node); });
}

void ShellRoutes::AfterPaint()
{
    if (m_painted)
        return;
    // Set before the trace check, so only the first paint is ever considered.
    m_painted = true;
    if (!TraceRequested("start"))
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "corvane: start: first frame at %lld ns\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void ShellRoutes::ShowBalloon(const ClosedHidNode& node)
{
    TarnUI::MControl* text = m_dialog.GetControl(MainId::ConnectionText);
    if (!text)
        return;
    tarn::CString message = m_dialog.Text(TextNumber::KeyboardClosedToUser);
    message.Replace(L"%s", tarn::CString::FromUtf8(node.node).view());
    const TarnUI::CRect r = text->GetRect();
    // Anchored at the middle of the connection text's top edge: a rect with left 100, width 200
    // and top 40 gives client point (200, 40), then converted to screen coordinates.
    TarnUI::CPoint at(r.left + r.Width() / 2, r.top);
    m_dialog.ClientToScreen(at);
    if (m_dialog.SetAirBladderMsg(message.GetString(), at, TarnUI::MAirBladder::kStayType, AboveCentred)
        && m_dialog.ShowAirBladder(1))
        m_balloonShown = true;
}

} // namespace corvane
