/*
 * Tests Worker's passes over two TaskQueues, one of tasks and one of macros to play, with a
 * FakeHost that logs each call as a line. The tests pin down which codes need the keyboard and
 * what a pass logs for each keyboard state. They also check that a pass does at most one task and
 * one macro, that a dropped task still answers its waiting dialog, and that tasks queued from many
 * threads finish in order. Last, they check that a started worker sleeps until a task, a macro or
 * a wake with frames wanted arrives. Single passes run on the test thread through Run, while the
 * threaded tests use Start and Stop and wait on the log or a latch.
 */
#include "app/Worker.h"
#include "app/WorkerHost.h"
#include "tarnui/platform/VirtualClock.h"
#include "testsupport/Latch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using corvane::TaskQueue;
using corvane::Worker;
using ::testing::ElementsAre;
using namespace std::chrono_literals;

namespace {

// The flags are atomics and the log is behind a mutex because the worker thread calls in while the
// test thread changes flags and reads the log. Log returns a copy.
class FakeHost : public corvane::WorkerHost {
public:
    std::atomic<bool> present{true};
    std::atomic<bool> connected{true};
    std::atomic<bool> frames{true};
    // When set, each PostTaskDone counts it down, so a test can wait until dialogs are answered.
    corvane::test::Latch* doneLatch = nullptr;

    bool KeyboardPresent() override { return present; }
    bool KeyboardConnected() override { return connected; }
    void EnableMainWindow(bool enable) override { Add(enable ? "enable" : "disable"); }
    void PostTaskDone(uint64_t token) override
    {
        Add("done " + std::to_string(token));
        if (doneLatch)
            doneLatch->CountDown();
    }
    void IdlePass() override { Add("idle"); }
    bool WantsFrames() override { return frames; }
    void PlayMacro(int macro) override { Add("play " + std::to_string(macro)); }

    void Add(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        m_log.push_back(line);
    }
    std::vector<std::string> Log()
    {
        std::lock_guard lock(m_mutex);
        return m_log;
    }
    size_t Count(const std::string& line)
    {
        std::lock_guard lock(m_mutex);
        return static_cast<size_t>(std::count(m_log.begin(), m_log.end(), line));
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_log.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_log;
};

struct WorkerFixture {
    // Virtual clock starting at 100000 ms. Tests read the worker's pauses back through Pauses().
    tarn::VirtualClock clock{100000ms};
    TaskQueue tasks;
    TaskQueue playback;
    FakeHost host;
    // Declared last so that the clock, both queues and the host it takes are built before it.
    Worker worker{clock, tasks, playback, host, Handlers()};

    // Each listed code gets a handler that logs "task N". Codes 4, 9, 11, 14 and 15 have none, and
    // the no-handler case uses 4.
    Worker::TaskHandlers Handlers()
    {
        Worker::TaskHandlers table;
        for (int code : {1, 2, 3, 5, 6, 7, 8, 10, 12, 13})
            table[code] = [this, code] { host.Add("task " + std::to_string(code)); };
        return table;
    }
};

} // namespace

TEST(Worker, OnlyTheKeyboardlessTasksRunWithoutTheKeyboard)
{
    // Within 1 to 15, only codes 1, 2, 3 and 12 run without the keyboard.
    for (int code = 1; code <= 15; ++code)
        EXPECT_EQ(Worker::NeedsKeyboard(code), code != 1 && code != 2 && code != 3 && code != 12) << code;
}

TEST(Worker, PassesByKeyboardState)
{
    struct Case {
        const char* name;
        int code;
        bool withWait;
        bool present;
        bool connected;
        std::vector<std::string> log;
        std::vector<corvane::Clock::Millis> pauses;
    };
    // A keyboard task disables the main window, runs, answers its dialog with token 1 (the first a
    // fresh queue hands out), re-enables and logs idle. Only that case records a pause, of 100 ms.
    // A dropped task only answers its dialog. Code 12 runs before the disable when a keyboard is
    // there, and a keyboardless task without a keyboard ends the pass right after it runs.
    const Case cases[] = {
        {"device task done", 7, true, true, true, {"disable", "task 7", "done 1", "enable", "idle"}, {100ms}},
        {"device task without a dialog", 5, false, true, true, {"disable", "task 5", "enable", "idle"}, {}},
        {"code without a handler", 4, false, true, true, {"disable", "enable", "idle"}, {}},
        {"dropped when absent, dialog still closes", 8, true, false, false, {"done 1"}, {}},
        {"dropped when present but not connected", 10, true, true, false, {"done 1"}, {}},
        {"dropped without a dialog: nothing at all", 6, false, false, true, {}, {}},
        {"keyboardless task runs, then ends the pass", 2, false, false, false, {"task 2"}, {}},
        {"keyboardless task with the keyboard", 12, false, true, true, {"task 12", "disable", "enable", "idle"}, {}},
    };
    for (const Case& c : cases) {
        WorkerFixture f;
        f.host.present = c.present;
        f.host.connected = c.connected;
        if (c.withWait)
            EXPECT_EQ(f.tasks.QueueTaskWithWait(c.code), 1u);
        else
            f.tasks.QueueTask(c.code);
        // Run makes a single pass on the calling thread.
        f.worker.Run();
        EXPECT_EQ(f.host.Log(), c.log) << c.name;
        // Every case empties the queue, whether the task ran, had no handler or was dropped.
        EXPECT_TRUE(f.tasks.IsEmpty()) << c.name;
        EXPECT_EQ(f.clock.Pauses(), c.pauses) << c.name;
    }
}

TEST(Worker, OneTaskAndOneMacroPerPassInOrder)
{
    WorkerFixture f;
    f.tasks.QueueTask(5);
    f.tasks.QueueTask(13);
    f.playback.QueueTask(41);
    f.playback.QueueTask(42);

    f.worker.Run();
    // The first pass logs no idle while task 13 still waits. The second logs idle once the queue
    // is empty, then plays the next macro.
    EXPECT_THAT(f.host.Log(), ElementsAre("disable", "task 5", "enable", "play 41"));
    f.host.Clear();
    f.worker.Run();
    EXPECT_THAT(f.host.Log(), ElementsAre("disable", "task 13", "enable", "idle", "play 42"));
    f.host.Clear();
    f.worker.Run();
    EXPECT_THAT(f.host.Log(), ElementsAre("idle"));
}

TEST(Worker, ADroppedTaskEndsThePassBeforeMacros)
{
    WorkerFixture f;
    f.host.present = false;
    f.tasks.QueueTask(7);
    f.playback.QueueTask(9);
    f.worker.Run();
    // A dropped task ends the pass before any macro: nothing is logged and the macro stays queued.
    EXPECT_TRUE(f.host.Log().empty());
    EXPECT_EQ(f.playback.Size(), 1u);
}

TEST(Worker, TasksFromManyThreadsAreAllDoneInTheirOrder)
{
    WorkerFixture f;
    ASSERT_TRUE(f.worker.Start());
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t) {
        // Thread 0 queues fifty tasks with dialogs, thread 1 fifty code 5 tasks and thread 2 fifty
        // code 13 tasks, 150 in all.
        producers.emplace_back([&f, t] {
            for (int i = 0; i < 50; ++i) {
                if (t == 0)
                    f.tasks.QueueTaskWithWait(7);
                else
                    f.tasks.QueueTask(t == 1 ? 5 : 13);
            }
        });
    }
    for (auto& p : producers)
        p.join();
    // Gives the worker up to about 5 s to drain the queue before stopping it.
    for (int i = 0; i < 5000 && !f.tasks.IsEmpty(); ++i)
        std::this_thread::sleep_for(1ms);
    f.worker.Stop();
    EXPECT_FALSE(f.worker.IsRunning());
    EXPECT_TRUE(f.tasks.IsEmpty());

    std::vector<int> doneTokens;
    int done = 0;
    for (const std::string& line : f.host.Log()) {
        if (line.rfind("done ", 0) == 0)
            doneTokens.push_back(std::stoi(line.substr(5)));
        if (line.rfind("task ", 0) == 0)
            ++done;
    }
    EXPECT_EQ(done, 150);
    ASSERT_EQ(doneTokens.size(), 50u);
    // Only thread 0's fifty tasks carry tokens, and they must close as 1 to 50 even with other
    // threads queuing in between.
    for (std::size_t i = 0; i < doneTokens.size(); ++i)
        EXPECT_EQ(doneTokens[i], static_cast<int>(i + 1)) << "tokens close in queue order";
}

TEST(Worker, DroppedTasksCloseTheirDialogsWhileTheWorkerRuns)
{
    WorkerFixture f;
    f.host.present = false;
    corvane::test::Latch bothDone(2);
    f.host.doneLatch = &bothDone;
    ASSERT_TRUE(f.worker.Start());
    const uint64_t first = f.tasks.QueueTaskWithWait(6);
    const uint64_t second = f.tasks.QueueTaskWithWait(10);
    // Both tasks are dropped because present is false, yet each answers its dialog. The latch
    // waits for the two PostTaskDone calls.
    ASSERT_TRUE(bothDone.Wait());
    f.worker.Stop();
    std::vector<std::string> work;
    for (const std::string& line : f.host.Log()) {
        // Idle lines are left out because their number depends on timing.
        if (line != "idle")
            work.push_back(line);
    }
    EXPECT_THAT(work, ElementsAre("done " + std::to_string(first), "done " + std::to_string(second)));
}

TEST(TaskQueue, AStartedTaskIsNoLongerWaitingAndAFinishedOneIsNeither)
{
    TaskQueue queue;
    const uint64_t first = queue.QueueTask(7);
    EXPECT_TRUE(queue.IsWaiting(7));
    EXPECT_EQ(queue.State(first), corvane::TaskState::Waiting);

    // StartFront marks the front task Started without removing it. Only RemoveFront below finishes
    // it.
    ASSERT_EQ(queue.StartFront()->id, first);
    EXPECT_EQ(queue.State(first), corvane::TaskState::Started);
    EXPECT_FALSE(queue.IsWaiting(7)) << "the running task reads its rows when it runs";

    uint64_t token = 0;
    // This overload returns the id and writes the dialog token through its second argument.
    const uint64_t second = queue.QueueTaskWithWait(7, token);
    EXPECT_NE(token, 0u);
    EXPECT_TRUE(queue.IsWaiting(7));
    queue.RemoveFront();
    EXPECT_EQ(queue.State(first), corvane::TaskState::Finished);
    EXPECT_EQ(queue.State(second), corvane::TaskState::Waiting);
    // The second task is now at the front with the token it was given.
    EXPECT_EQ(queue.Front()->token, token);
}

TEST(Worker, TheTaskBeingDoneIsMarkedStarted)
{
    WorkerFixture f;
    corvane::test::Latch ran;
    bool waitingWhileRunning = true;
    corvane::TaskState stateWhileRunning = corvane::TaskState::Waiting;
    uint64_t id = 0;
    Worker::TaskHandlers table;
    // Runs on the worker thread and records what the queue reports about its own task while it
    // runs.
    table[7] = [&] {
        waitingWhileRunning = f.tasks.IsWaiting(7);
        stateWhileRunning = f.tasks.State(id);
        ran.CountDown();
    };
    Worker worker{f.clock, f.tasks, f.playback, f.host, table};
    // Queued before Start, so id is set before the handler can read it.
    id = f.tasks.QueueTask(7);
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(ran.Wait());
    worker.Stop();
    EXPECT_FALSE(waitingWhileRunning);
    EXPECT_EQ(stateWhileRunning, corvane::TaskState::Started);
}

// Each wait is for the worker to get somewhere; none is needed for it to stay asleep, because on
// virtual time a worker that kept its 16 ms pace would make thousands of passes meanwhile.
TEST(Worker, AnIdleWorkerSleepsUntilATaskAMacroOrLiveFramesWakeIt)
{
    WorkerFixture f;
    // With frames off, nothing but new work may cause a further pass.
    f.host.frames = false;
    const auto waitFor = [&](const std::string& line, size_t count) {
        for (int i = 0; i < 5000 && f.host.Count(line) < count; ++i)
            std::this_thread::sleep_for(1ms);
        return f.host.Count(line) >= count;
    };
    ASSERT_TRUE(f.worker.Start());
    ASSERT_TRUE(waitFor("idle", 1));
    // 50 ms of real time with no new idle line shows the worker is waiting rather than passing.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(f.host.Count("idle"), 1u) << "no pass while nothing can change";

    f.tasks.QueueTask(12);
    EXPECT_TRUE(waitFor("task 12", 1));
    f.playback.QueueTask(4);
    EXPECT_TRUE(waitFor("play 4", 1));
    std::this_thread::sleep_for(20ms);
    const size_t asleep = f.host.Count("idle");
    // At most four idle lines: one at start, one after the task and one after the macro, with one
    // to spare.
    EXPECT_LE(asleep, 4u) << "one pass for each wake-up, then asleep again";

    f.host.frames = true;
    f.worker.Wake(); // what the live effects do when a music or screen mode is shown
    // A wake while frames are wanted keeps passes coming: at least 100 more idle lines within the
    // wait.
    EXPECT_TRUE(waitFor("idle", asleep + 100)) << "frames keep the pace going";

    f.host.frames = false;
    f.worker.Stop(); // ends a wait for work at once
    EXPECT_FALSE(f.worker.IsRunning());
}
