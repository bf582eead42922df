#pragma once

#include "catalogue/LayoutState.h"

namespace corvane {

// What the lighting page needs of the main window besides its views: the layout, the link in
// use and the worker's task queue.
class LightPageHost {
public:
    static constexpr int ApplyLightTask = 7;
    static constexpr int UploadColoursTask = 8;

    virtual ~LightPageHost() = default;
    virtual LayoutState CurrentLayout() = 0;
    // 0 cable, 1 and 2 wireless, -1 none.
    virtual int ConnectionMode() = 0;
    // Whether a task of this code is queued and the worker has not started it yet.
    virtual bool IsTaskWaiting(int code) = 0;
    virtual void QueueTask(int code) = 0;
    // Shows the wait dialog until the task has run.
    virtual void QueueTaskWithWait(int code) = 0;
};

} // namespace corvane
