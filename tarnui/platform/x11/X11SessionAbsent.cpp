#include "tarnui/platform/X11Session.h"

// Built in place of the X11 backend when it is switched off: no session ever opens, so the
// program runs on the in-memory backend and the desktop services report themselves missing.
namespace tarn {

struct X11Session::State {};

std::unique_ptr<X11Session> X11Session::Open(const char*) { return nullptr; }
X11Session::X11Session(std::unique_ptr<State> state) : m_state(std::move(state)) {}
X11Session::~X11Session() = default;
uint64_t X11Session::NativeWindow(HWND) const { return 0; }
bool X11Session::Composited() const { return false; }
void X11Session::Sync() const {}
uint32_t* X11Session::Pixels(HWND, int*, int*, int*) const { return nullptr; }
bool X11Session::Present(HWND, const RECT&) const { return false; }

} // namespace tarn
