#include "platform/screen/X11ScreenSampler.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>

namespace corvane {

namespace {

constexpr auto RetryPause = std::chrono::milliseconds(250);
// Even an unchanged screen is read now and then, in case some drawing went unreported.
constexpr auto ReadAtLeastEvery = std::chrono::seconds(1);

// Xlib has one error handler per process; ours takes the errors of its own connection while a
// request that may fail is checked and hands every other one on.
std::atomic<Display*> checked_display{nullptr};
std::atomic<bool> request_failed{false};
XErrorHandler previous_handler = nullptr;

int OnXError(Display* display, XErrorEvent* event)
{
    if (display == checked_display.load()) {
        request_failed = true;
        return 0;
    }
    return previous_handler ? previous_handler(display, event) : 0;
}

// True when the requests sent since `Begin` all succeeded.
class ErrorCheck {
public:
    explicit ErrorCheck(Display* display) : display_(display)
    {
        XSync(display_, False);
        request_failed = false;
        checked_display = display_;
        previous_handler = XSetErrorHandler(OnXError);
    }
    ~ErrorCheck() { End(); }
    bool End()
    {
        if (display_) {
            XSync(display_, False);
            XSetErrorHandler(previous_handler);
            checked_display = nullptr;
            display_ = nullptr;
        }
        return !request_failed;
    }

private:
    Display* display_;
};

bool DirectPixels(const XImage* image)
{
    return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
           image->blue_mask == 0xFF &&
           (image->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
}

} // namespace

// A rectangle of the picture read back: columns left..right - 1, rows top..bottom - 1.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};

struct X11ScreenSampler::Connection {
    Display* display = nullptr;
    Window root = 0;
    Visual* visual = nullptr;
    int depth = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Path path = Path::PlainFull;

    // The server-side reduction: the root as a source picture with a scaling transform, drawn
    // into a small pixmap.
    ::Picture source = 0;
    Pixmap small = 0;
    ::Picture target = 0;
    int small_width = 0;
    int small_height = 0;

    XShmSegmentInfo shm{};
    bool shm_attached = false;
    XImage* image = nullptr;

    // Drawing on the screen since the last read, as the server reports it.
    Damage damage = 0;
    int damage_event = 0;
    // The box around what was drawn since the last read, in screen pixels (from the events, so
    // knowing it costs no round trip).
    Area drawn;
    bool damaged = true;
    bool have_picture = false;
    std::chrono::steady_clock::time_point read_at{};

    ~Connection()
    {
        if (damage)
            XDamageDestroy(display, damage);
        ReleaseImage();
        ReleaseRender();
        if (display)
            XCloseDisplay(display);
    }

    void ReleaseImage()
    {
        if (shm_attached) {
            XShmDetach(display, &shm);
            XSync(display, False);
            shm_attached = false;
        }
        const bool shared = shm.shmaddr != nullptr;
        if (shared && shm.shmaddr != reinterpret_cast<char*>(-1))
            shmdt(shm.shmaddr);
        shm = {};
        if (image) {
            if (shared)
                image->data = nullptr; // shared memory is not Xlib's to free
            XDestroyImage(image);
            image = nullptr;
        }
    }

    void ReleaseRender()
    {
        if (target)
            XRenderFreePicture(display, target);
        if (small)
            XFreePixmap(display, small);
        if (source)
            XRenderFreePicture(display, source);
        target = source = 0;
        small = 0;
    }

    void FindPrimary()
    {
        const int screen = DefaultScreen(display);
        x = y = 0;
        width = DisplayWidth(display, screen);
        height = DisplayHeight(display, screen);
        int event_base = 0;
        int error_base = 0;
        if (!XRRQueryExtension(display, &event_base, &error_base))
            return;
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
        if (!resources)
            return;
        const RROutput primary = XRRGetOutputPrimary(display, root);
        if (XRROutputInfo* output = primary ? XRRGetOutputInfo(display, resources, primary) : nullptr) {
            if (XRRCrtcInfo* crtc = output->crtc ? XRRGetCrtcInfo(display, resources, output->crtc) : nullptr) {
                if (crtc->width > 0 && crtc->height > 0) {
                    x = crtc->x;
                    y = crtc->y;
                    width = static_cast<int>(crtc->width);
                    height = static_cast<int>(crtc->height);
                }
                XRRFreeCrtcInfo(crtc);
            }
            XRRFreeOutputInfo(output);
        }
        XRRFreeScreenResources(resources);
    }

    bool SetUpRender(int w, int h)
    {
        int event_base = 0;
        int error_base = 0;
        if (!XRenderQueryExtension(display, &event_base, &error_base))
            return false;
        XRenderPictFormat* source_format = XRenderFindVisualFormat(display, visual);
        XRenderPictFormat* target_format = XRenderFindStandardFormat(display, PictStandardRGB24);
        if (!source_format || !target_format)
            return false;
        ErrorCheck check(display);
        XRenderPictureAttributes attributes{};
        attributes.subwindow_mode = IncludeInferiors;
        source = XRenderCreatePicture(display, root, source_format, CPSubwindowMode, &attributes);
        small = XCreatePixmap(display, root, static_cast<unsigned>(w), static_cast<unsigned>(h), 24);
        target = XRenderCreatePicture(display, small, target_format, 0, nullptr);
        // Destination pixel (u, v) reads the screen at (x + u·sx, y + v·sy).
        XTransform transform = {{{XDoubleToFixed(static_cast<double>(width) / w), 0, XDoubleToFixed(x)},
                                 {0, XDoubleToFixed(static_cast<double>(height) / h), XDoubleToFixed(y)},
                                 {0, 0, XDoubleToFixed(1.0)}}};
        XRenderSetPictureTransform(display, source, &transform);
        // Nearest pixels, like a plain stretch: the cells average hundreds of them anyway.
        XRenderSetPictureFilter(display, source, FilterNearest, nullptr, 0);
        if (!check.End()) {
            ReleaseRender();
            return false;
        }
        small_width = w;
        small_height = h;
        return true;
    }

    void SetUpDamage()
    {
        int error_base = 0;
        if (!XDamageQueryExtension(display, &damage_event, &error_base))
            return;
        ErrorCheck check(display);
        // An event each time the box around the drawing grows.
        damage = XDamageCreate(display, root, XDamageReportBoundingBox);
        if (!check.End())
            damage = 0;
    }

    void AddDrawn(const XRectangle& box)
    {
        const Area more{box.x, box.y, box.x + box.width, box.y + box.height};
        if (drawn.Empty()) {
            drawn = more;
            return;
        }
        drawn = {std::min(drawn.left, more.left), std::min(drawn.top, more.top), std::max(drawn.right, more.right),
                 std::max(drawn.bottom, more.bottom)};
    }

    // The part of the scaled picture that reads screen pixels inside `box`, with a pixel to spare
    // on each side for the rounding of the scale.
    Area ScaledArea(const Area& box) const
    {
        const double sx = static_cast<double>(width) / small_width;
        const double sy = static_cast<double>(height) / small_height;
        Area area;
        area.left = std::max(0, static_cast<int>(std::floor((box.left - x) / sx)) - 1);
        area.top = std::max(0, static_cast<int>(std::floor((box.top - y) / sy)) - 1);
        area.right = std::min(small_width, static_cast<int>(std::ceil((box.right - x) / sx)) + 1);
        area.bottom = std::min(small_height, static_cast<int>(std::ceil((box.bottom - y) / sy)) + 1);
        return area;
    }

    // The part of the picture (w × h) that may have changed since the last read: all of it, a
    // part of it (on the scaled path, where only that part is drawn again), or nothing. Clears
    // the server's record, so drawing from now on is reported again.
    Area MayHaveChanged(std::chrono::steady_clock::time_point now, int w, int h)
    {
        const Area all{0, 0, w, h};
        if (!damage)
            return all;
        // One read of the connection per sample: events that come in meanwhile wait for the next.
        for (int queued = XPending(display); queued > 0; queued = XEventsQueued(display, QueuedAlready)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damage_event + XDamageNotify) {
                damaged = true;
                AddDrawn(reinterpret_cast<const XDamageNotifyEvent&>(event).area);
            }
        }
        const bool fresh = have_picture && now - read_at < ReadAtLeastEvery;
        if (!damaged && fresh)
            return {};
        // Drawing the server reports after this is read next time; drawing inside the box before
        // it is in the read that follows, which the server carries out after it.
        XDamageSubtract(display, damage, None, None);
        const Area box = drawn;
        drawn = {};
        damaged = false;
        if (!fresh || path != Path::Render || !shm_attached)
            return all;
        return ScaledArea(box);
    }

    // A shared-memory image of w × h for the reads; false when the server cannot share memory
    // with us (a remote display) or the pixels are not 32-bit RGB.
    bool SetUpShared(int w, int h)
    {
        if (!XShmQueryExtension(display))
            return false;
        image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &shm,
                                static_cast<unsigned>(w), static_cast<unsigned>(h));
        if (!image || !DirectPixels(image)) {
            ReleaseImage();
            return false;
        }
        shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(h),
                           IPC_CREAT | 0600);
        if (shm.shmid < 0) {
            ReleaseImage();
            return false;
        }
        shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        ErrorCheck check(display);
        const bool attached = shm.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &shm);
        const bool ok = check.End() && attached;
        shmctl(shm.shmid, IPC_RMID, nullptr); // freed once both sides detach
        shm_attached = ok;
        if (!ok)
            ReleaseImage();
        return ok;
    }
};

X11ScreenSampler::X11ScreenSampler() = default;

X11ScreenSampler::X11ScreenSampler(Options options) : options_(std::move(options)) {}

X11ScreenSampler::~X11ScreenSampler() = default;

X11ScreenSampler::Path X11ScreenSampler::InUse() const
{
    return connection_ ? connection_->path : Path::PlainFull;
}

bool X11ScreenSampler::Grab(int width, int height, Picture& picture)
{
    if (width <= 0 || height <= 0)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (!connection_ && now < next_try_)
        return false;
    if (!connection_ || (connection_->path == Path::Render &&
                         (connection_->small_width != width || connection_->small_height != height))) {
        connection_.reset();
        auto c = std::make_unique<Connection>();
        c->display = XOpenDisplay(options_.display.empty() ? nullptr : options_.display.c_str());
        if (!c->display) {
            // Without a server the screen stays dark; the connection is tried again now and then,
            // not on every sample (a loaded server also refuses a connection now and then).
            next_try_ = now + RetryPause;
            return false;
        }
        const int screen = DefaultScreen(c->display);
        c->root = RootWindow(c->display, screen);
        c->visual = DefaultVisual(c->display, screen);
        c->depth = DefaultDepth(c->display, screen);
        c->FindPrimary();
        if (options_.fastest == Path::Render && c->SetUpRender(width, height)) {
            c->path = Path::Render;
            (void)c->SetUpShared(width, height); // a plain read of the small pixmap is cheap too
        } else if (options_.fastest != Path::PlainFull && c->SetUpShared(c->width, c->height)) {
            c->path = Path::SharedFull;
        } else {
            c->path = Path::PlainFull;
        }
        if (options_.skip_unchanged)
            c->SetUpDamage();
        connection_ = std::move(c);
    }
    Connection& c = *connection_;
    const Drawable drawable = c.path == Path::Render ? c.small : c.root;
    const int from_x = c.path == Path::Render ? 0 : c.x;
    const int from_y = c.path == Path::Render ? 0 : c.y;
    const int w = c.path == Path::Render ? c.small_width : c.width;
    const int h = c.path == Path::Render ? c.small_height : c.height;
    const Area area = c.MayHaveChanged(now, w, h);
    picture.unchanged = area.Empty();
    if (!picture.unchanged) {
        // Until this read succeeds, the next Grab reads again.
        c.damaged = true;
        c.have_picture = false;
        if (c.path == Path::Render) {
            XRenderComposite(c.display, PictOpSrc, c.source, 0, c.target, area.left, area.top, 0, 0, area.left, area.top,
                             static_cast<unsigned>(area.right - area.left), static_cast<unsigned>(area.bottom - area.top));
        }
        if (c.shm_attached) {
            // Only the rows that changed, into their place in the shared image.
            XImage rows = *c.image;
            rows.height = area.bottom - area.top;
            rows.data = c.image->data + static_cast<ptrdiff_t>(area.top) * c.image->bytes_per_line;
            if (!XShmGetImage(c.display, drawable, &rows, from_x, from_y + area.top, AllPlanes))
                return false;
        } else {
            if (c.image)
                XDestroyImage(c.image);
            c.image = XGetImage(c.display, drawable, from_x, from_y, static_cast<unsigned>(w), static_cast<unsigned>(h),
                                AllPlanes, ZPixmap);
            if (!c.image || !DirectPixels(c.image))
                return false;
        }
        c.damaged = false;
        c.have_picture = true;
        c.read_at = now;
    }
    picture.pixels = reinterpret_cast<const uint32_t*>(c.image->data);
    picture.width = w;
    picture.height = h;
    picture.stride = c.image->bytes_per_line / 4;
    picture.first_changed = area.top;
    picture.last_changed = area.bottom;
    return true;
}

} // namespace corvane
