#pragma once

#include "tarnui/platform/CString.h"

namespace corvane {

// The windows and the task queue the profile operations reach.
class ProfileDialogs {
public:
    static constexpr int OneButton = 0;
    static constexpr int YesNo = 4;

    virtual ~ProfileDialogs() = default;
    // The program's message box: 1 for the first button, 2 for the second or any other close.
    virtual int ShowMessage(const tarn::CString& text, const tarn::CString& title, int type) = 0;
    // Queues writing the current profile's keys into the keyboard, with the wait dialog shown
    // until it is done.
    virtual void QueueKeyTableUploadWithWait() = 0;
};

} // namespace corvane
