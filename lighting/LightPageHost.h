#pragma once

#include "catalogue/LayoutState.h"

namespace corvane {

// What the lighting page needs of the main window besides its views: the layout, the link in
// use and the worker's tasks (their numbers are the worker's business).
class LightPageHost {
public:
    virtual ~LightPageHost() = default;
    virtual LayoutState CurrentLayout() = 0;
    // 0 cable, 1 and 2 wireless, -1 none.
    virtual int ConnectionMode() = 0;
    // Whether sending the light settings is queued and the worker has not started it yet.
    virtual bool IsLightSettingsWaiting() = 0;
    // Queues sending the light settings; with_wait shows the wait dialog until they are sent.
    virtual void QueueLightSettings(bool with_wait) = 0;
    // Queues uploading the per-key colours, with the wait dialog shown until it is done.
    virtual void QueueKeyColoursWithWait() = 0;
};

} // namespace corvane
