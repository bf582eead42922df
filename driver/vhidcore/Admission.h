#pragma once

#include <sys/types.h>

namespace corvane::vhid {

// Who may hold the filter: one client at a time, and only a user seated at the machine (the
// same users udev's uaccess gives the hidraw node to). Root is the administrator and is
// admitted for tests and tools. 0 to admit, else the -errno the refusal carries.
int AdmitClient(bool another_connected, uid_t uid, bool has_active_seat_session);

} // namespace corvane::vhid
