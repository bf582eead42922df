#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarn {
class X11Session;
}

namespace corvane {

class KeyboardDlg;

// The demo's walk through the five pages: once the keyboard is connected it shows each page in
// turn, writes a picture of the window for each to `folder`, and ends the program.
class DemoTour {
public:
    static constexpr int StepMs = 400;

    // Starts the walk on the window's timer; the window's loop drives it.
    static void Start(KeyboardDlg& dialog, tarn::X11Session& session, std::filesystem::path folder);
    // The pictures written, in page order.
    static const std::vector<std::string>& Written();
};

} // namespace corvane
