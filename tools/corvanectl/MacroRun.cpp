/*
 * Stands up the program's macro page with no window. Open first opens the profiles. It then builds
 * a key assignment on the current profile, loads the blocked words, picks key names, and builds
 * and loads the page. MacroRun serves as the page's view, keeping control contents in public
 * fields and the last message for Refused. It also serves as the page's capture source: FeedKey
 * sets the clock and then calls the hook that StartCapture stored.
 */
#include "tools/corvanectl/MacroRun.h"

#include "keys/LayoutKeyNames.h"
#ifndef CORVANECTL_NO_X11
#include "tarnui/platform/x11/X11KeyLayout.h"
#endif

#include "profiles/BlockedWords.h"
#include "store/ConfigStore.h"
#include "tools/corvanectl/Commands.h"

namespace corvane::ctl {

MacroRun::MacroRun(const CommandLine& cmd) : m_profiles(cmd)
{
}

MacroRun::~MacroRun() = default;

int MacroRun::Open(std::FILE* err)
{
    // A nonzero status from opening the profiles is returned unchanged, and nothing else is built.
    if (const int status = m_profiles.Open(err))
        return status;
    ConfigStore& store = m_profiles.Device().Store();
    // The same ProfileRun fills all five of these arguments.
    m_keys = std::make_unique<KeyAssignment>(store, m_profiles, m_profiles, m_profiles, m_profiles, m_profiles);
    m_keys->SetCurrentProfile(m_profiles.List().CurrentProfile());
    // The list is captured by value in the page's predicate, so it outlives this local.
    const BlockedWords blocked = BlockedWords::Load(m_profiles.Device().ProgramDir() / BlockedWords::FileName);
    // Named as the desktop's layout names them when a display answers, else as on a US layout.
#ifndef CORVANECTL_NO_X11
    m_names = std::make_unique<LayoutKeyNames>(tarn::X11KeyLayout::Characters());
#else
    m_names = std::make_unique<LayoutKeyNames>(nullptr);
#endif
    // m_names and m_keys are created first because the page takes them by reference. m_page is
    // declared after them, so it is destroyed first.
    m_page = std::make_unique<MacroPage>(store, m_profiles, *m_names, *this, *this, *m_keys,
                                         [blocked](const tarn::CString& name) { return blocked.Contains(name); });
    m_page->Load();
    return 0;
}

void MacroRun::PrintMacros(std::FILE* out, int32_t only)
{
    ConfigStore& store = m_profiles.Device().Store();
    std::vector<MacroRecord> macros;
    store.GetMacros(macros);
    for (const MacroRecord& m : macros) {
        // only == 0 means every macro, so a macro with id 0 cannot be singled out.
        if (only != 0 && m.macro_id != only)
            continue;
        std::fprintf(out, "macro\t%d\t%s\t%s\t%d\t%d\t%d\t%d\n", m.macro_id, m.name.ToUtf8().c_str(),
                     m_page->ShownName(m.name).ToUtf8().c_str(), m.play_times, m.delay_type, m.delay_time,
                     store.CountMacroActions(m.macro_id));
    }
}

void MacroRun::PrintMacro(std::FILE* out, int32_t macro)
{
    PrintMacros(out, macro);
    std::vector<MacroEventRecord> events;
    m_profiles.Device().Store().GetMacroEvents(macro, events);
    for (const MacroEventRecord& e : events)
        std::fprintf(out, "event\t%d\t%d\t%d\t%d\t%s\n", e.record_index, e.type, e.value, e.delay_time,
                     e.desc.ToUtf8().c_str());
}

int MacroRun::Refused(std::FILE* err, const char* fallback)
{
    // The fallback is used only when the page has shown no message.
    std::fprintf(err, "corvanectl: %s\n", m_message.IsEmpty() ? fallback : m_message.ToUtf8().c_str());
    return ExitFailure;
}

bool MacroRun::StartCapture(std::function<void(const HookKey&)> onKey)
{
    m_hook = std::move(onKey);
    return true;
}

void MacroRun::FeedKey(uint64_t at_ms, const HookKey& key)
{
    // The clock is set before the hook runs, so NowMs called inside the hook reads this key's
    // time.
    m_now = at_ms;
    // Once StopCapture has cleared the hook, fed keys only move the clock.
    if (m_hook)
        m_hook(key);
}

} // namespace corvane::ctl
