// X side of the benchmark: waits for what a person would see, and plays what
// a person would press, taking CLOCK_MONOTONIC at the moment that matters.
//
//   xwatch mapped TITLE [TIMEOUT_S]
//       Prints "ready" once it listens, then "<ns> <window>" when a top-level
//       window titled TITLE is mapped.
//   xwatch painted TITLE [TIMEOUT_S]
//       As mapped, then reads one row of the window (24 px below its top)
//       every half millisecond until it has not changed for 0.3 s; prints
//       "<ns painted> <ns mapped> <window>", painted being the first reading
//       that equals the last.
//   xwatch painted-at TITLE ROW [TIMEOUT_S]
//       The same, reading the row ROW px below the window's top.
//   xwatch docked [TIMEOUT_S]
//       Prints "ready", then "<ns> <window> <x> <y> <w> <h>" when a window is
//       viewable inside the tray host's "panel" window (root coordinates).
//   xwatch menu ICON_WINDOW [TIMEOUT_S]
//       Right-clicks the middle of ICON_WINDOW, waits for the popup menu to be
//       mapped, types "b", then prints "<ns>" taken right before it sends
//       Return.
//   xwatch choose ICON_WINDOW KEYSYM... [TIMEOUT_S]
//       Right-clicks the middle of ICON_WINDOW and waits for the popup menu to
//       be mapped, prints "open" and waits for a line on stdin, then types the
//       keys (X keysym names) and prints "sent <ns>", the time taken right
//       before the first key. The pause lets the caller take its measurement
//       from the menu being open, or start listening for what the keys do.
//   xwatch dblclick WINDOW X Y [TIMEOUT_S]
//       Prints "open", waits for a line on stdin, double-clicks at (X, Y)
//       inside WINDOW and prints "sent".
//   xwatch click WINDOW X Y [TIMEOUT_S]
//       Clicks the left button at (X, Y) inside WINDOW and prints "<ns>",
//       taken right before the button goes down.
//   xwatch apply WINDOW AX AY CX CY FILE WRITES [TIMEOUT_S]
//       For a dialog with an Apply button at (AX, AY) that is disabled while
//       nothing is changed: with the pointer resting on Apply, takes a picture
//       of the button's corner of the window (what "unchanged" looks like),
//       clicks (CX, CY) to change something and waits until the picture
//       differs (Apply enabled). Then clicks Apply and prints
//       "<click ns> <ns of the WRITES-th file renamed or linked onto FILE>
//       <ns when the corner looks unchanged again>".
//   xwatch count WINDOW
//       Prints how many windows exist, anywhere in the tree, that belong to
//       the client that made WINDOW.
//
// The caller reads "ready" before it starts the program under test, so no
// event can be missed; times are taken as the event is read, before any
// further round trip to the server. Exit status 1 on timeout.
//
// Input goes through the XTEST extension, so the server treats it as real
// device input (grabs, focus). Only the runtime library is needed for that
// (xdotool brings it), so it is opened at run time rather than linked against
// headers that a machine may not have.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <dlfcn.h>
#include <poll.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

long long NowNs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

Display* dpy = nullptr;
long long deadline = 0;

// Waits until an event is queued or `ms` passed; false once past the deadline.
bool WaitForEvent(int ms) {
    if (NowNs() > deadline) return false;
    if (XPending(dpy)) return true;
    pollfd p{ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, ms);
    return NowNs() <= deadline;
}

std::string Title(Window w) {
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

Window Parent(Window w) {
    Window root, parent;
    Window* children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return None;
    if (children) XFree(children);
    return parent;
}

bool IsInside(Window w, Window ancestor) {
    for (Window p = Parent(w); p != None; p = Parent(p))
        if (p == ancestor) return true;
    return false;
}

Window FindTopLevel(const char* title) {
    Window root, parent;
    Window* children = nullptr;
    unsigned n = 0;
    Window found = None;
    XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n);
    for (unsigned i = 0; i < n && found == None; ++i)
        if (Title(children[i]) == title) found = children[i];
    if (children) XFree(children);
    return found;
}

bool CanBeSeen(Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; } // windows may vanish while we look

// Listens for top-level maps (saying "ready" once it does) until a window
// titled `title` is mapped; its window and the time of its map, or None.
Window WaitMapped(const char* title, long long& when) {
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    std::puts("ready");
    std::fflush(stdout);
    // Mapped windows whose title we have not seen yet: the title may follow the map.
    std::set<Window> untitled;
    while (WaitForEvent(100)) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            const long long t = NowNs();
            Window w = None;
            if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) {
                w = e.xmap.window;
                XSelectInput(dpy, w, PropertyChangeMask | StructureNotifyMask);
            } else if (e.type == PropertyNotify && untitled.count(e.xproperty.window)) {
                w = e.xproperty.window;
            } else if (e.type == UnmapNotify || e.type == DestroyNotify) {
                untitled.erase(e.type == UnmapNotify ? e.xunmap.window : e.xdestroywindow.window);
            }
            if (w == None) continue;
            if (Title(w) == title) {
                when = t;
                return w;
            }
            untitled.insert(w);
        }
    }
    return None;
}

int Mapped(const char* title) {
    long long t = 0;
    Window w = WaitMapped(title, t);
    if (w == None) return 1;
    std::printf("%lld 0x%lx\n", t, w);
    return 0;
}

// One row of the window's pixels, across its middle third: the row at `y`.
std::vector<unsigned long> Row(Window w, int width, int y) {
    std::vector<unsigned long> row;
    XImage* image = XGetImage(dpy, w, 0, y, width, 1, AllPlanes, ZPixmap);
    if (!image) return row;
    for (int x = 0; x < width; ++x) row.push_back(XGetPixel(image, x, 0));
    XDestroyImage(image);
    return row;
}

// Mapped is not yet seen: a window shows its content once the program has
// painted it. From the map on, one row of the window (across the top label of
// an about box) is read every half millisecond; once it has stopped changing
// for `settleMs`, the first reading equal to the last one is when the window
// was painted. Prints that time, the map's time and the window.
int Painted(const char* title, int row, int settleMs) {
    long long mapped = 0;
    Window w = WaitMapped(title, mapped);
    if (w == None) return 1;
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a)) return 1;
    std::vector<std::pair<long long, std::vector<unsigned long>>> readings;
    long long lastChange = NowNs();
    while (NowNs() < deadline) {
        const long long t = NowNs();
        std::vector<unsigned long> r = Row(w, a.width, row);
        if (readings.empty() || r != readings.back().second) {
            readings.emplace_back(t, std::move(r));
            lastChange = t;
        } else if (t - lastChange > settleMs * 1000000LL) {
            for (const auto& [when, pixels] : readings)
                if (pixels == readings.back().second) {
                    std::printf("%lld %lld 0x%lx\n", when, mapped, w);
                    return 0;
                }
        }
        usleep(500);
    }
    return 1;
}

int Docked() {
    Window root = DefaultRootWindow(dpy);
    Window panel = None;
    while (panel == None) {
        panel = FindTopLevel("panel");
        if (panel == None) {
            if (NowNs() > deadline) return 1;
            usleep(10000);
        }
    }
    // An icon docks by being reparented from the root into the tray host; it
    // counts once it can be seen there.
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    std::puts("ready");
    std::fflush(stdout);
    Window icon = None;
    while (WaitForEvent(1)) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (icon == None && e.type == ReparentNotify && IsInside(e.xreparent.window, panel))
                icon = e.xreparent.window;
        }
        const long long t = NowNs();
        if (icon != None && CanBeSeen(icon)) {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates(dpy, icon, root, 0, 0, &x, &y, &child);
            XWindowAttributes a;
            XGetWindowAttributes(dpy, icon, &a);
            std::printf("%lld 0x%lx %d %d %d %d\n", t, icon, x, y, a.width, a.height);
            return 0;
        }
    }
    return 1;
}

using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
using FakeMotion = int (*)(Display*, int, int, int, unsigned long);

FakeKey key = nullptr;
FakeButton button = nullptr;
FakeMotion motion = nullptr;

bool LoadXTest() {
    void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
    if (!xtst) {
        std::fprintf(stderr, "xwatch: libXtst.so.6 not found (install libxtst6)\n");
        return false;
    }
    key = reinterpret_cast<FakeKey>(dlsym(xtst, "XTestFakeKeyEvent"));
    button = reinterpret_cast<FakeButton>(dlsym(xtst, "XTestFakeButtonEvent"));
    motion = reinterpret_cast<FakeMotion>(dlsym(xtst, "XTestFakeMotionEvent"));
    return key && button && motion;
}

void Type(KeySym sym) {
    const unsigned code = XKeysymToKeycode(dpy, sym);
    key(dpy, code, True, CurrentTime);
    key(dpy, code, False, CurrentTime);
    XSync(dpy, False);
}

// Moves the pointer to (x, y) inside `w`; false when the window is gone.
bool PointAt(Window w, int x, int y) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a)) return false;
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), x < 0 ? a.width / 2 : x, y < 0 ? a.height / 2 : y, &rx, &ry,
                          &child);
    motion(dpy, -1, rx, ry, CurrentTime);
    return true;
}

// The icon's tool tip is mapped the same way as its menu, and on a slow run
// (under callgrind) it may come first.
bool IsToolTip(Window w) {
    Atom type = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE", False);
    Atom tip = XInternAtom(dpy, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    Atom actual;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(dpy, w, type, 0, 16, False, XA_ATOM, &actual, &format, &count, &after, &data) == Success &&
        data) {
        const Atom* types = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = types[i] == tip;
        XFree(data);
    }
    return found;
}

// Right-clicks the icon and waits until the popup menu is mapped and ready for keys.
bool OpenMenu(Window icon) {
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    if (!PointAt(icon, -1, -1)) return false;
    button(dpy, 3, True, CurrentTime);
    button(dpy, 3, False, CurrentTime);
    XSync(dpy, False);

    bool popup = false;
    while (!popup && WaitForEvent(100)) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && e.xmap.override_redirect && !IsToolTip(e.xmap.window)) popup = true;
        }
    }
    if (!popup) return false;
    usleep(200000); // the menu takes the keyboard as it opens; leave it time for that
    return true;
}

// Tells the caller it may take its measurement, and waits until it has.
void Handshake() {
    std::puts("open");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin)) std::exit(1);
}

int Menu(Window icon) {
    if (!LoadXTest()) return 2;
    if (!OpenMenu(icon)) return 1;
    Type(XK_b);
    usleep(200000); // let the menu move its selection; nothing on screen says when it has

    const long long t = NowNs();
    const unsigned ret = XKeysymToKeycode(dpy, XK_Return);
    key(dpy, ret, True, CurrentTime);
    key(dpy, ret, False, CurrentTime);
    XSync(dpy, False);
    std::printf("%lld\n", t);
    return 0;
}

int Choose(Window icon, char** keys, int count) {
    if (!LoadXTest()) return 2;
    std::vector<KeySym> syms;
    for (int i = 0; i < count; ++i) {
        KeySym s = XStringToKeysym(keys[i]);
        if (s == NoSymbol) {
            std::fprintf(stderr, "xwatch: unknown key %s\n", keys[i]);
            return 2;
        }
        syms.push_back(s);
    }
    if (!OpenMenu(icon)) return 1;
    Handshake();
    const long long t = NowNs();
    for (KeySym s : syms) Type(s);
    std::printf("sent %lld\n", t);
    return 0;
}

void PressLeft() {
    button(dpy, 1, True, CurrentTime);
    button(dpy, 1, False, CurrentTime);
    XSync(dpy, False);
}

int Click(Window w, int x, int y) {
    if (!LoadXTest()) return 2;
    if (!PointAt(w, x, y)) return 1;
    XSync(dpy, False);
    usleep(50000); // the pointer's arrival (hover) is not part of the click
    const long long t = NowNs();
    PressLeft();
    std::printf("%lld\n", t);
    return 0;
}

// The pixels of a rectangle of `w`, to tell two looks of it apart.
std::string Picture(Window w, int x, int y, int width, int height) {
    XImage* image = XGetImage(dpy, w, x, y, width, height, AllPlanes, ZPixmap);
    if (!image) return {};
    std::string pixels;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const unsigned long p = XGetPixel(image, col, row);
            pixels.append(reinterpret_cast<const char*>(&p), sizeof p);
        }
    XDestroyImage(image);
    return pixels;
}

// Waits until the picture does (or does not) equal `look`; the time it did, or -1.
long long WaitForLook(Window w, int x, int y, int width, int height, const std::string& look, bool same) {
    while (NowNs() <= deadline) {
        const std::string now = Picture(w, x, y, width, height);
        const long long t = NowNs();
        if (!now.empty() && (now == look) == same) return t;
        usleep(200);
    }
    return -1;
}

int Apply(Window w, int ax, int ay, int cx, int cy, const char* file, int writes) {
    if (!LoadXTest()) return 2;
    const std::string path = file;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return 2;
    const std::string dir = path.substr(0, slash + 1), name = path.substr(slash + 1);

    // The corner from the window's origin to just past Apply: the tool buttons
    // beside it change with it (Close is enabled only while nothing changed).
    const int width = ax * 2 + 1, height = ay * 2 + 1;
    if (!PointAt(w, ax, ay)) return 1;
    XSync(dpy, False);
    usleep(100000);
    const std::string unchanged = Picture(w, 0, 0, width, height);
    if (unchanged.empty()) return 1;

    if (!PointAt(w, cx, cy)) return 1;
    PressLeft();
    if (WaitForLook(w, 0, 0, width, height, unchanged, false) < 0) {
        std::fprintf(stderr, "xwatch: the click at %d,%d changed nothing that shows\n", cx, cy);
        return 1;
    }
    if (!PointAt(w, ax, ay)) return 1;
    XSync(dpy, False);
    usleep(200000); // Apply drawn under the pointer

    // Listening before the click, so that no write can be missed. A file
    // replaced by a rename lands as IN_MOVED_TO; one linked in under its
    // name from an unnamed temporary file (O_TMPFILE) as IN_CREATE.
    const int fd = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (fd < 0 || inotify_add_watch(fd, dir.c_str(), IN_MOVED_TO | IN_CREATE) < 0) return 2;
    const long long clicked = NowNs();
    PressLeft();

    long long landed = -1;
    int seen = 0;
    alignas(inotify_event) char buffer[4096];
    while (seen < writes && NowNs() <= deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        const long long t = NowNs();
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            if (e->len && name == e->name && ++seen == writes) landed = t;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    close(fd);
    if (landed < 0) {
        std::fprintf(stderr, "xwatch: %d of %d writes of %s seen\n", seen, writes, file);
        return 1;
    }
    const long long clean = WaitForLook(w, 0, 0, width, height, unchanged, true);
    if (clean < 0) {
        std::fprintf(stderr, "xwatch: Apply did not look as before the change again\n");
        return 1;
    }
    std::printf("%lld %lld %lld\n", clicked, landed, clean);
    return 0;
}

int DoubleClick(Window w, int x, int y) {
    if (!LoadXTest()) return 2;
    Handshake();
    if (!PointAt(w, x, y)) return 1;
    for (int i = 0; i < 2; ++i) {
        button(dpy, 1, True, CurrentTime);
        button(dpy, 1, False, CurrentTime);
    }
    XSync(dpy, False);
    std::puts("sent");
    return 0;
}

// Windows of one client share the high bits of their ids (the client's
// resource base); the mask of those bits is the same for every client.
int CountWindows(Window w, Window of, XID mask, int& count) {
    if ((w & ~mask) == (of & ~mask)) ++count;
    Window root, parent;
    Window* children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &root, &parent, &children, &n)) return count;
    for (unsigned i = 0; i < n; ++i) CountWindows(children[i], of, mask, count);
    if (children) XFree(children);
    return count;
}

int Count(Window of) {
    // Xlib keeps the mask to itself; the connection set-up tells it.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 2;
    const XID mask = xcb_get_setup(c)->resource_id_mask;
    xcb_disconnect(c);
    XGrabServer(dpy); // a still picture of the tree
    int count = 0;
    CountWindows(DefaultRootWindow(dpy), of, mask, count);
    XUngrabServer(dpy);
    std::printf("%d\n", count);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: xwatch mapped TITLE | painted TITLE | painted-at TITLE ROW | docked | menu WINDOW | "
                     "choose WINDOW KEYSYM... | dblclick WINDOW X Y | click WINDOW X Y | "
                     "apply WINDOW AX AY CX CY FILE WRITES | count WINDOW  [TIMEOUT_S]\n");
        return 2;
    }
    const std::string mode = argv[1];
    // The timeout comes last; keys are names, never numbers.
    int timeoutArg = mode == "docked"                        ? 2
                     : mode == "painted-at"                  ? 4
                     : mode == "dblclick" || mode == "click" ? 5
                     : mode == "apply"                       ? 9
                                                             : 3;
    int keys = 0;
    if (mode == "choose") {
        while (3 + keys < argc && !std::isdigit(static_cast<unsigned char>(argv[3 + keys][0]))) ++keys;
        timeoutArg = 3 + keys;
    }
    const double timeout = argc > timeoutArg ? std::atof(argv[timeoutArg]) : 20.0;
    deadline = NowNs() + static_cast<long long>(timeout * 1e9);

    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "xwatch: cannot open display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    if (mode == "mapped" && argc > 2) return Mapped(argv[2]);
    if (mode == "painted" && argc > 2) return Painted(argv[2], 24, 300);
    if (mode == "painted-at" && argc > 3) return Painted(argv[2], std::atoi(argv[3]), 300);
    if (mode == "docked") return Docked();
    auto window = [&](int i) { return static_cast<Window>(std::strtoul(argv[i], nullptr, 0)); };
    if (mode == "menu" && argc > 2) return Menu(window(2));
    if (mode == "choose" && keys > 0) return Choose(window(2), argv + 3, keys);
    if (mode == "dblclick" && argc > 4) return DoubleClick(window(2), std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "click" && argc > 4) return Click(window(2), std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "apply" && argc > 8)
        return Apply(window(2), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), argv[7],
                     std::atoi(argv[8]));
    if (mode == "count" && argc > 2) return Count(window(2));
    std::fprintf(stderr, "xwatch: unknown mode %s\n", mode.c_str());
    return 2;
}
