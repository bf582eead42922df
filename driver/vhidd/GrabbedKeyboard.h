#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct libevdev;
struct libevdev_uinput;

namespace corvane::vhid {

// One physical keyboard's evdev node, grabbed, with a uinput clone that carries on everything
// the filter lets through. The kernel drops the grab and the clone when the daemon ends.
class GrabbedKeyboard {
public:
    // Answers whether the key event goes to the clone; usage 0 when the frame had no
    // keyboard-page scan code.
    using KeyVerdict = std::function<bool(uint16_t usage, int value)>;

    GrabbedKeyboard(std::string node, KeyVerdict verdict);
    ~GrabbedKeyboard();
    GrabbedKeyboard(const GrabbedKeyboard&) = delete;
    GrabbedKeyboard& operator=(const GrabbedKeyboard&) = delete;

    enum class GrabResult { Grabbed, KeysDown, Failed };
    // Opens, grabs and clones. While any key is down nothing is taken (KeysDown; try again
    // later): a key grabbed in mid-press would never be released to the desktop and repeat.
    GrabResult Grab();
    const std::string& Node() const { return m_node; }
    int Fd() const { return m_fd; }
    int CloneFd() const;
    // False when the node is gone (unplugged).
    bool OnReadable();
    // LED changes the desktop wrote to the clone go back to the keyboard.
    void OnCloneReadable();

private:
    static bool AnyKeyDown(int fd);
    void Handle(uint16_t type, uint16_t code, int32_t value);

    std::string m_node;
    KeyVerdict m_verdict;
    int m_fd = -1;
    libevdev* m_dev = nullptr;
    libevdev_uinput* m_clone = nullptr;
    uint32_t m_scan = 0; // the MSC_SCAN of the current frame
};

} // namespace corvane::vhid
