/*
 * A clipboard owner with its own display connection and service thread. SetText and Release put a
 * request in `ask` under the mutex and write the eventfd; Run wakes from poll, carries the request
 * out, bumps `generation` and notifies, and the caller waits up to two seconds for that change.
 * Between requests the thread answers SelectionRequest events from the stored UTF-8 and Latin-1
 * copies, and a SelectionClear drops `owned`. ReadText uses a second, short-lived connection, and
 * the destructor posts Quit and joins the thread before closing the display.
 */
#include "tarnui/platform/x11/X11Desktop.h"

#include "tarnui/platform/x11/X11Hints.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarn {

namespace {

// Decodes UTF-8 into wide characters, one U+FFFD for each byte that cannot start or finish a
// sequence. Example: C3 A9 gives len 2, cp = 0xC3 & 0x1F = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
std::wstring FromUtf8(const unsigned char* s, size_t n)
{
    std::wstring out;
    for (size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        // Continuation bytes (10xxxxxx) and leads of five or more bytes give length 0.
        const size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        uint32_t cp = 0xFFFD;
        // A bad lead or a sequence cut off by the end of the buffer costs one byte, so decoding
        // picks up again at the next byte.
        if (len == 0 || i + len > n) {
            out += static_cast<wchar_t>(cp);
            ++i;
            continue;
        }
        // 0x7F >> len keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
        // for four.
        cp = len == 1 ? c : c & (0x7Fu >> len);
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            ok = ok && (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3Fu);
        }
        out += static_cast<wchar_t>(ok ? cp : 0xFFFD);
        // When a continuation byte is wrong, only the lead is consumed, so that byte is read again
        // as a possible lead.
        i += ok ? len : 1;
    }
    return out;
}

} // namespace

struct X11Clipboard final : Clipboard::State {
    ~X11Clipboard() override;
    bool SetText(std::wstring_view text) override;
    bool WaitServed(uint32_t timeoutMs) override;
    void Release() override;
    bool Owned() const override;
    std::optional<std::wstring> ReadText(uint32_t timeoutMs) const override;

    Display* dpy = nullptr;
    XWindow window = 0;
    int wake = -1;
    std::string display;
    Atom clipboard = 0, targets = 0, utf8 = 0, text = 0;
    size_t maxBytes = 0;
    std::thread thread;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string utf8Text;
    std::string latin1Text;
    enum class Ask { Nothing, Take, Release, Quit } ask = Ask::Nothing;
    bool owned = false;
    bool served = false;
    uint64_t generation = 0;

    void Run();
    void Serve(const XSelectionRequestEvent& r);
};

void X11Clipboard::Serve(const XSelectionRequestEvent& r)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = r.requestor;
    reply.xselection.selection = r.selection;
    reply.xselection.target = r.target;
    reply.xselection.time = r.time;
    // Obsolete clients name no property: the target doubles as one.
    const Atom property = r.property ? r.property : r.target;
    // Property 0 in the reply tells the requestor the conversion was refused; it is set only when
    // something was written.
    reply.xselection.property = 0;
    std::unique_lock lock(mutex);
    if (owned && r.selection == clipboard) {
        if (r.target == targets) {
            const Atom list[] = {targets, utf8, text, XA_STRING};
            XChangeProperty(dpy, r.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(list), 4);
            reply.xselection.property = property;
        } else if (r.target == utf8 || r.target == text || r.target == XA_STRING) {
            const std::string& bytes = r.target == XA_STRING ? latin1Text : utf8Text;
            XChangeProperty(dpy, r.requestor, property, r.target == XA_STRING ? XA_STRING : utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
            reply.xselection.property = property;
            // Only a text conversion counts as served, not a TARGETS query, so WaitServed returns
            // once someone has actually fetched the text.
            served = true;
            changed.notify_all();
        }
    }
    // The lock guards only the text and flags, so it is released before the reply goes out.
    lock.unlock();
    // A reply is sent even on refusal, so the requestor is not left waiting for SelectionNotify.
    XSendEvent(dpy, r.requestor, False, NoEventMask, &reply);
    XFlush(dpy);
}

void X11Clipboard::Run()
{
    for (;;) {
        // Events Xlib has already read into its queue do not wake poll, so they are drained before
        // every wait.
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == SelectionRequest) {
                Serve(e.xselectionrequest);
            } else if (e.type == SelectionClear) {
                std::lock_guard lock(mutex);
                owned = false;
                changed.notify_all();
            }
        }
        pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {wake, POLLIN, 0}};
        // On a poll error, such as an interrupted call, the loop drains and waits again.
        if (poll(fds, 2, -1) < 0)
            continue;
        // Socket activity alone only needs the drain at the top of the loop.
        if (!(fds[1].revents & POLLIN))
            continue;
        uint64_t n = 0;
        if (read(wake, &n, sizeof n) < 0) {
            // Nothing to drain: the next poll looks again.
        }
        std::unique_lock lock(mutex);
        // Only the latest request is kept: a second one posted before the thread runs overwrites
        // the first, and one read empties the eventfd counter.
        const Ask what = ask;
        ask = Ask::Nothing;
        if (what == Ask::Quit)
            return;
        if (what == Ask::Take) {
            XSetSelectionOwner(dpy, clipboard, window, CurrentTime);
            // Ownership is read back instead of assumed, so `owned` reflects what the server
            // actually recorded.
            owned = XGetSelectionOwner(dpy, clipboard) == window;
        } else if (what == Ask::Release && owned) {
            XSetSelectionOwner(dpy, clipboard, 0, CurrentTime);
            owned = false;
        }
        XFlush(dpy);
        // Every wake that reaches this point bumps the generation, and that is the change SetText
        // and Release wait for.
        ++generation;
        changed.notify_all();
    }
}

std::unique_ptr<Clipboard::State> OpenX11Clipboard(const char* displayName)
{
    // The connection is used from the service thread and the caller's thread, so Xlib thread
    // support is turned on before it is opened.
    XInitThreads();
    auto s = std::make_unique<X11Clipboard>();
    s->dpy = XOpenDisplay(displayName);
    if (!s->dpy)
        return nullptr;
    if (displayName)
        s->display = displayName;
    // An unmapped 1x1 window that exists only to own the selection and receive requests.
    s->window = XCreateSimpleWindow(s->dpy, DefaultRootWindow(s->dpy), -10, -10, 1, 1, 0, 0, 0);
    s->clipboard = XInternAtom(s->dpy, "CLIPBOARD", False);
    s->targets = XInternAtom(s->dpy, "TARGETS", False);
    s->utf8 = XInternAtom(s->dpy, "UTF8_STRING", False);
    s->text = XInternAtom(s->dpy, "TEXT", False);
    // One reply must fit one request; the header leaves a little under the maximum.
    s->maxBytes = static_cast<size_t>(XMaxRequestSize(s->dpy)) * 4 - 64;
    s->wake = eventfd(0, EFD_CLOEXEC);
    if (s->wake < 0) {
        XCloseDisplay(s->dpy);
        return nullptr;
    }
    X11Clipboard* raw = s.get();
    // The thread holds a raw pointer, so the object must outlive it; the destructor joins before
    // anything is freed.
    s->thread = std::thread([raw] { raw->Run(); });
    return s;
}

X11Clipboard::~X11Clipboard()
{
    {
        std::lock_guard lock(mutex);
        // Quit is stored before the wake is written, so the thread sees it as soon as it reads the
        // eventfd.
        ask = Ask::Quit;
    }
    const uint64_t one = 1;
    if (write(wake, &one, sizeof one) < 0) {
        // The thread only ends through this wake; without it, it is left to the process end.
        thread.detach();
        return;
    }
    // Joined first, because the thread is still using the display and the window.
    thread.join();
    XDestroyWindow(dpy, window);
    XCloseDisplay(dpy);
    close(wake);
}

bool X11Clipboard::SetText(std::wstring_view value)
{
    std::string encoded = X11Hints::ToUtf8(value);
    // Text too large for a single reply is refused, and the clipboard is left as it was.
    if (encoded.size() > maxBytes)
        return false;
    std::string latin1;
    for (wchar_t c : value)
        latin1 += static_cast<unsigned>(c) < 256 ? static_cast<char>(c) : '?';
    std::unique_lock lock(mutex);
    utf8Text = std::move(encoded);
    latin1Text = std::move(latin1);
    // Cleared so that WaitServed waits for a fetch of this text, not of the text before it.
    served = false;
    ask = Ask::Take;
    const uint64_t before = generation;
    const uint64_t one = 1;
    if (write(wake, &one, sizeof one) < 0)
        return false;
    // Waiting releases the lock so the thread can act; after two seconds without a change the
    // current `owned` value is returned anyway.
    changed.wait_for(lock, std::chrono::seconds(2), [&] { return generation != before; });
    return owned;
}

bool X11Clipboard::WaitServed(uint32_t timeoutMs)
{
    std::unique_lock lock(mutex);
    // True as soon as any text conversion has been answered since the last SetText, false on
    // timeout.
    return changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return served; });
}

void X11Clipboard::Release()
{
    std::unique_lock lock(mutex);
    ask = Ask::Release;
    const uint64_t before = generation;
    const uint64_t one = 1;
    if (write(wake, &one, sizeof one) < 0)
        return;
    // Waits up to two seconds for the thread to handle the request; nothing is reported back.
    changed.wait_for(lock, std::chrono::seconds(2), [&] { return generation != before; });
}

bool X11Clipboard::Owned() const
{
    std::lock_guard lock(mutex);
    return owned;
}

std::optional<std::wstring> X11Clipboard::ReadText(uint32_t timeoutMs) const
{
    // A connection of its own: our service thread may be the owner that has to answer.
    Display* reader = XOpenDisplay(display.empty() ? nullptr : display.c_str());
    if (!reader)
        return std::nullopt;
    const XWindow w = XCreateSimpleWindow(reader, DefaultRootWindow(reader), -10, -10, 1, 1, 0, 0, 0);
    const Atom selection = XInternAtom(reader, "CLIPBOARD", False);
    const Atom utf8Atom = XInternAtom(reader, "UTF8_STRING", False);
    // The owner writes the converted text into this property on our window.
    const Atom into = XInternAtom(reader, "TARNUI_CLIPBOARD", False);
    std::optional<std::wstring> result;
    // With no owner there is nothing to convert, and the result is nullopt at once.
    if (XGetSelectionOwner(reader, selection)) {
        XConvertSelection(reader, selection, utf8Atom, into, w, CurrentTime);
        XFlush(reader);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (bool done = false; !done;) {
            XEvent e;
            // The queue is checked without blocking; poll below then waits only for the time still
            // left.
            if (XCheckTypedWindowEvent(reader, w, SelectionNotify, &e)) {
                done = true;
                // Property 0 means the owner refused, which leaves the result empty.
                if (e.xselection.property) {
                    Atom type = 0;
                    int format = 0;
                    unsigned long n = 0;
                    unsigned long after = 0;
                    unsigned char* data = nullptr;
                    // The property is deleted as it is read. Only 8-bit UTF8_STRING data is
                    // accepted, so any other type, such as an incremental transfer, yields
                    // nullopt.
                    if (XGetWindowProperty(reader, w, into, 0, 0x7FFFFFF, True, AnyPropertyType, &type, &format, &n, &after,
                                           &data)
                            == Success
                        && data && format == 8 && type == utf8Atom)
                        result = FromUtf8(data, n);
                    if (data)
                        XFree(data);
                }
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd fd{ConnectionNumber(reader), POLLIN, 0};
            // Wakes when data arrives or the time runs out; the next pass checks the queue and the
            // deadline again.
            poll(&fd, 1, static_cast<int>(left.count()));
        }
    }
    XDestroyWindow(reader, w);
    XCloseDisplay(reader);
    return result;
}

} // namespace tarn
