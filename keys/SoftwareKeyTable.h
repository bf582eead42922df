#pragma once

#include <cstdint>

namespace corvane {

// The virtual input device's table of assigned keys. Key assignment reloads it after every
// change, so a key acts as assigned without writing the keyboard itself.
class SoftwareKeyTable {
public:
    virtual ~SoftwareKeyTable() = default;
    // Loads the assignments of `profile` on `fn_layer` from the store into the table.
    virtual void ApplySoftwareKeyTable(int32_t profile, int32_t fn_layer) = 0;
};

} // namespace corvane
