#pragma once

namespace corvane {

class KeyboardDlg;

// What the demo's tour shows on the key and macro pages: Caps Lock given the Escape function
// through the key page, and, when the store has no macro yet, a new macro typing Ctrl+C.
void AddDemoExamples(KeyboardDlg& dialog);

} // namespace corvane
