/*
 * Checks the timers that the manager runs for controls and the overlay fades, together with the
 * standalone RKTimer. host.Advance moves a virtual clock and fires every timer that falls due, so
 * the tests count ticks exactly without waiting. The manager hands out per-control timer ids,
 * passes a panel's ticks on to its children, drives listed controls from one multimedia timer, and
 * animates the overlay's alpha and progress.
 */
#include "CoreFixture.h"

#include <set>
#include <thread>

namespace TarnUI::test {
namespace {

using TimerTest = CoreFixture;

// Ids come from 0 to 239 less the four reserved values, so 240 − 4 = 236 are usable. Handing out
// starts at 17 and wraps back to the low ids.
TEST_F(TimerTest, ControlTimerIdsStartAt17AndSkipTheReservedAndTheTaken)
{
    Open();
    Box* box = AddBox(1, CRect(0, 0, 10, 10));
    std::set<unsigned> ids;
    for (unsigned key = 0; key < 236; ++key) {
        ASSERT_EQ(manager.SetTimer(box, key, 1000), 1) << key;
        ids.insert(manager.GetTimerID(box, key));
    }
    EXPECT_EQ(manager.GetTimerID(box, 0), 17u);
    EXPECT_EQ(ids.size(), 236u); // no id handed out twice, even after wrapping past 239
    for (unsigned reserved : {0u, 66u, 88u, 99u})
        EXPECT_EQ(ids.count(reserved), 0u) << reserved;
    // Once every id is taken, a new key gets 0.
    EXPECT_EQ(manager.SetTimer(box, 999, 1000), 0); // all 236 usable ids are taken
}

TEST_F(TimerTest, ATimerIsArmedOnceKilledKeptAndReArmedWithItsId)
{
    Open();
    Box* box = AddBox(1, CRect(0, 0, 10, 10));
    ASSERT_EQ(manager.SetTimer(box, 7, 100), 1);
    const unsigned id = manager.GetTimerID(box, 7);
    // A key whose timer is still live is refused.
    EXPECT_EQ(manager.SetTimer(box, 7, 100), 0); // live already
    host.Advance(250);
    // Over 250 ms a 100 ms timer fires twice.
    EXPECT_EQ(box->ticks, 2);
    EXPECT_EQ(manager.KillTimer(box, 7), 1);
    EXPECT_EQ(manager.KillTimer(box, 7), 0);
    host.Advance(250);
    EXPECT_EQ(box->ticks, 2);
    // Re-arming a killed key reuses the id it had before.
    EXPECT_EQ(manager.SetTimer(box, 7, 100), 1);
    EXPECT_EQ(manager.GetTimerID(box, 7), id);
    host.Advance(100);
    EXPECT_EQ(box->ticks, 3);
    // Without a key, KillTimer stops every timer of the box and forgets their ids.
    EXPECT_EQ(manager.KillTimer(box), 1);
    EXPECT_EQ(manager.GetTimerID(box, 7), 0u);
}

// A panel's tick is passed only to children that run a timer and are visible. Box 12 never set the
// flag, and box 13 is hidden.
TEST_F(TimerTest, ATickReachesChildrenThatRunTimersAndAreVisible)
{
    Open();
    Panel* panel = AddPanel(10, CRect(0, 0, 100, 100));
    Box* runs = AddBox(panel, &journal, 11, CRect(0, 0, 10, 10));
    Box* idle = AddBox(panel, &journal, 12, CRect(0, 0, 10, 10));
    Box* hidden = AddBox(panel, &journal, 13, CRect(0, 0, 10, 10));
    runs->SetRunTimer(1);
    hidden->SetRunTimer(1);
    hidden->SetVisible(0);
    ASSERT_EQ(manager.SetTimer(panel, 1, 50), 1);
    host.Advance(50);
    EXPECT_EQ(journal, Journal{"11 tick"});
    (void)idle;
}

TEST_F(TimerTest, TheMultimediaTimerTicksListedControlsOnTheUiThread)
{
    Open();
    Panel* panel = AddPanel(10, CRect(0, 0, 100, 100));
    Box* top = AddBox(1, CRect(0, 0, 10, 10));
    Box* nested = AddBox(panel, &journal, 11, CRect(0, 0, 10, 10));
    Box* off = AddBox(2, CRect(0, 0, 10, 10));
    for (Box* b : {top, nested, off}) {
        b->SetRunTimer(1);
        manager.AddMTimer(b);
    }
    off->SetRunTimer(0);
    ASSERT_NE(manager.SetMTimer(16), 0u);
    // 160 ms at 16 ms gives 10 ticks to each listed control that runs its timer.
    host.Advance(160);
    EXPECT_EQ(top->ticks, 10);
    EXPECT_EQ(nested->ticks, 10);
    EXPECT_EQ(off->ticks, 0);
    panel->SetVisible(0);
    host.Advance(160);
    EXPECT_EQ(nested->ticks, 10); // its parent is hidden
    EXPECT_EQ(manager.DeleteFSTimer(top), 1);
    EXPECT_EQ(manager.DeleteFSTimer(top), 0);
    EXPECT_EQ(manager.KillMTimer(), 0);
    host.Advance(160);
    EXPECT_EQ(top->ticks, 20);
}

// While no listed control runs its timer, the multimedia timer is paused. Setting the flag resumes
// it at once rather than on the next tick. When the flag is set from another thread, the resume
// goes through the window's queue and needs a pump.
TEST_F(TimerTest, TheMultimediaTimerPausesWhileNoControlRunsItsTimerAndResumesAtOnce)
{
    Open();
    Box* box = AddBox(1, CRect(0, 0, 10, 10));
    box->SetRunTimer(0);
    manager.AddMTimer(box);
    const unsigned handle = manager.SetMTimer(10);
    ASSERT_NE(handle, 0u);
    host.Advance(10);
    EXPECT_TRUE(manager.IsMTimerPaused()) << "nothing animates: the thread is not woken every 10 ms";

    box->SetRunTimer(1);
    EXPECT_FALSE(manager.IsMTimerPaused());
    host.Advance(30);
    // 30 ms at 10 ms gives 3 ticks.
    EXPECT_EQ(box->ticks, 3);
    box->SetRunTimer(0);
    host.Advance(100);
    EXPECT_TRUE(manager.IsMTimerPaused());
    EXPECT_EQ(box->ticks, 3);

    // Another thread's start reaches the window's thread through its queue.
    std::thread([box] { box->SetRunTimer(1); }).join();
    host.PumpUntilIdle();
    EXPECT_FALSE(manager.IsMTimerPaused());
    host.Advance(10);
    EXPECT_EQ(box->ticks, 4);

    EXPECT_EQ(manager.KillMTimer(handle), 0);
    box->SetRunTimer(1);
    host.Advance(100);
    EXPECT_EQ(box->ticks, 4) << "a killed timer stays killed";
}

// A control that draws a new frame on every multimedia tick without rebuilding its cache.
class Spinner : public Box {
public:
    using Box::Box;
    // Each tick only asks for a redraw of this control and answers 1.
    int OnControlTimer() override
    {
        UpdateAControl();
        return 1;
    }
};

// 100 advances of 10 ms make 1000 ms. Ticks come every 10 ms, but frames are capped near 60 a
// second, so between 55 and 67 draws are expected. Advance must not block on real time.
TEST_F(TimerTest, AnimationRunsNearSixtyFramesWithoutSleeping)
{
    Open();
    auto* spinner = new Spinner(&owner, 1, CRect(10, 10, 50, 50));
    spinner->SetManager(&manager);
    manager.AddControl(1, spinner);
    spinner->SetRunTimer(1);
    manager.AddMTimer(spinner);
    manager.SetMTimer(10); // ticks faster than the frame cap
    // The first paint is done before counting, so only the frames drawn by ticks are counted.
    Paint();
    const int before = spinner->draws;
    const uint64_t start = host.Now();
    for (int i = 0; i < 100; ++i) {
        const uint64_t t = host.Now();
        host.Advance(10);
        EXPECT_EQ(host.Now(), t + 10); // nothing waited on the clock
    }
    const int frames = spinner->draws - before;
    EXPECT_EQ(host.Now() - start, 1000u);
    EXPECT_GE(frames, 55);
    EXPECT_LE(frames, 67);
    EXPECT_EQ(spinner->IsAnimating(), 1);
}

// The alpha stays at 255 for 3000 ms, then falls by 10 every 50 ms. 23 steps give 255 − 230 = 25.
// The next step would give 15, which is below 20, so the message is hidden.
TEST_F(TimerTest, AMessageHoldsThreeSecondsThenFadesByTenEvery50Ms)
{
    Open(600, 400);
    manager.SetMessage(L"Saved", CRect(200, 340, 400, 398));
    EXPECT_EQ(manager.GetOverlayAlpha(), 255);
    host.Advance(3000);
    EXPECT_EQ(manager.GetOverlayAlpha(), 255);
    host.Advance(50);
    EXPECT_EQ(manager.GetOverlayAlpha(), 245);
    host.Advance(50 * 22);
    EXPECT_EQ(manager.GetOverlayAlpha(), 25);
    host.Advance(50);
    EXPECT_EQ(manager.GetOverlayAlpha(), 0); // 15 is below 20: hidden, 1.2 s after the hold
}

// Progress rises by 2 every 10 ms, so 100 ms gives 20, and it stops at the target.
TEST_F(TimerTest, ProgressClimbsByTwoEvery10MsAndStopsAtItsTarget)
{
    Open(600, 400);
    const CRect r(0, 340, 600, 398);
    manager.SetProgress(50, L"Writing", r);
    host.Advance(100);
    EXPECT_EQ(manager.GetOverlayProgress(), 20);
    host.Advance(1000);
    EXPECT_EQ(manager.GetOverlayProgress(), 50); // and no timer left running past it
    manager.SetProgress(53, L"Writing", r);
    EXPECT_EQ(manager.GetOverlayProgress(), 53); // under 6 above: shown at once
    manager.SetProgress(250, L"Writing", r);     // clamped to 100
    host.Advance(240);
    // From 53 to the clamped 100 is 47, which takes 24 steps of 2, or 240 ms.
    EXPECT_EQ(manager.GetOverlayProgress(), 100);
    host.Advance(100); // the fade has begun
    EXPECT_LT(manager.GetOverlayAlpha(), 255);
    // A new progress call cancels the fade and brings the alpha back to 255.
    manager.SetProgress(3, L"Again", r); // cancels the fade
    host.Advance(500);
    EXPECT_EQ(manager.GetOverlayAlpha(), 255);
    EXPECT_EQ(manager.GetOverlayProgress(), 3);
}

// Counts plain ticks by id and records each named tick as "name@id".
class CountingTimer : public RKTimer {
public:
    void OnMTimer(unsigned id) override { ++ticks[id]; }
    void OnMTimer(unsigned id, CString name) override { named.push_back(name.ToUtf8() + "@" + std::to_string(id)); }
    std::map<unsigned, int> ticks;
    std::vector<std::string> named;
};

TEST(RKTimerTest, AppTimersAlsoGetTheirNameAndKillsAnswerWhatIsLeft)
{
    // The host supplies the clock without a fixture window.
    HeadlessHost host;
    CountingTimer timer;
    // A last argument of 1 marks an app timer, which also gets the named callback; the plain timer
    // gets only the id callback.
    const unsigned plain = timer.SetTimer(20, L"plain", 0);
    const unsigned app = timer.SetTimer(20, L"app", 1);
    ASSERT_TRUE(plain && app);
    EXPECT_EQ(RKTimer::GetFSTimer(app), &timer);
    EXPECT_EQ(timer.GetTimerName(app), CString(L"app"));
    EXPECT_EQ(timer.GetTimerName(12345), CString());
    EXPECT_EQ(timer.IsAppTimer(app), 1);
    host.Advance(40);
    // 40 ms at 20 ms gives 2 ticks each.
    EXPECT_EQ(timer.ticks[plain], 2);
    EXPECT_EQ(timer.ticks[app], 2);
    EXPECT_EQ(timer.named, (std::vector<std::string>{"app@" + std::to_string(app), "app@" + std::to_string(app)}));
    // The kill answers how many timers are left: 1 after "plain" is killed, 0 after "app".
    EXPECT_EQ(timer.KillTimer(CString(L"plain")), 1);
    EXPECT_EQ(timer.GetTimerIsRun(plain), 0);
    EXPECT_EQ(timer.KillTimer(app), 0);
    EXPECT_EQ(RKTimer::GetFSTimer(app), nullptr);
}

} // namespace
} // namespace TarnUI::test
