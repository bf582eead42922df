/*
 * Checks busy first, so even root gets -EBUSY while another client holds the filter.
 */
#include "driver/vhidcore/Admission.h"

#include <cerrno>

namespace corvane::vhid {

int AdmitClient(bool another_connected, uid_t uid, bool has_active_seat_session)
{
    if (another_connected)
        return -EBUSY;
    if (uid != 0 && !has_active_seat_session)
        return -EACCES;
    return 0;
}

} // namespace corvane::vhid
