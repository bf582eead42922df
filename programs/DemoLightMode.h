#pragma once

namespace corvane {

class KeyboardDlg;

// `corvane-demo --light-mode N`: once the keyboard is connected and its pages are loaded, the
// lighting page shows and mode N is picked in its list as a click would, so an effect (a music
// mode's live frames, say) runs without anyone at the window.
class DemoLightMode {
public:
    static constexpr int StepMs = 200;

    static void Start(KeyboardDlg& dialog, int mode);
};

} // namespace corvane
