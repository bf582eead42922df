#pragma once

#include <string_view>

namespace corvane {

// -1 when current is newer, 0 when equal, 1 when offered is newer, 2 when the two have a
// different number of dot-separated parts (which the checks count as newer). Parts are read
// leniently, so "07" equals "7" and "x" is 0.
[[nodiscard]] int CompareVersions(std::wstring_view current, std::wstring_view offered);

// A version text from the server is used only when it is 1 to 10 characters of letters, digits,
// ".", "_" and "-" without "..": it becomes part of a file name and an address.
[[nodiscard]] bool IsUsableVersionText(std::wstring_view text);

// The keyboard's version number (-1 when it did not answer) against the server's text read as a
// decimal number.
[[nodiscard]] bool IsFirmwareNewer(int keyboard_number, std::wstring_view server_text);

} // namespace corvane
