// Times one start of a window program on an X server with a window manager:
// from the fork to the program's window being mapped, and to the window
// showing a given colour at a given point (its first paint), then reads the
// program's resident memory. The desktop is cleared to dark grey first, so
// that no earlier window's picture is taken for the new one (a window shows
// what lay beneath it until it paints). The window is recognised by
// _NET_WM_PID in the window manager's _NET_CLIENT_LIST. The probe polls the
// server every millisecond with one small request, which costs the same for
// any program.
//
//   startup_probe [--settle MS] [--timeout MS] [--colour RRGGBB] -- program [args...]
//
// Prints one line: "<map ms> <paint ms> <VmRSS kB> <CPU ms>", exit 0 (the CPU
// time is that of all the program's threads up to the paint); exit 1 when
// the program ends or the time runs out first. The colour is looked for at
// 30 pixels from the window's right edge and 60 from its bottom edge (inside
// the board of the game and of the minimal window alike). The memory is read
// `settle` ms (default 500) after the paint, then the program is ended.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void SleepMs(double ms)
{
    const auto seconds = static_cast<time_t>(ms / 1000);
    timespec t{seconds, static_cast<long>((ms - static_cast<double>(seconds) * 1000) * 1e6)};
    nanosleep(&t, nullptr);
}

// Windows that vanish or are not viewable yet make requests fail; the probe
// simply asks again a millisecond later.
int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

std::vector<Window> WindowList(Display* display, Window root, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display, root, property, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_WINDOW && format == 32)
            windows.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
        XFree(data);
    }
    return windows;
}

long WindowPid(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        XFree(data);
    }
    return pid;
}

long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// CPU time of all the program's threads so far, in ms.
double CpuMs(pid_t pid)
{
    double total = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            double ns = 0;
            if (stat >> ns)
                total += ns / 1e6;
        }
        closedir(dir);
    }
    return total;
}

bool Exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

int Usage()
{
    std::fprintf(stderr, "usage: startup_probe [--settle MS] [--timeout MS] [--colour RRGGBB] -- program [args...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    double settleMs = 500, timeoutMs = 20000;
    unsigned long colour = 0x008000;
    int first = 1;
    for (; first < argc; ++first) {
        const std::string arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (first + 1 >= argc)
            return Usage();
        if (arg == "--settle")
            settleMs = std::atof(argv[++first]);
        else if (arg == "--timeout")
            timeoutMs = std::atof(argv[++first]);
        else if (arg == "--colour")
            colour = std::strtoul(argv[++first], nullptr, 16);
        else
            return Usage();
    }
    if (first >= argc)
        return Usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", False);
    const Atom wmPid = XInternAtom(display, "_NET_WM_PID", False);
    // Nothing of an earlier start may be left on the screen: the desktop is
    // cleared to dark grey, and a window shows green only once it painted.
    XSetWindowBackground(display, root, 0x202020);
    XClearWindow(display, root);
    XSync(display, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror(argv[first]);
        _exit(127);
    }
    if (child < 0) {
        std::perror("fork");
        return 1;
    }

    const auto giveUp = [&](const char* why) {
        std::fprintf(stderr, "startup_probe: %s\n", why);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return 1;
    };

    Window window = None;
    double mappedMs = -1, paintedMs = -1, cpuMs = -1;
    while (paintedMs < 0) {
        if (NowMs() - start > timeoutMs)
            return giveUp("no painted window in time");
        if (Exited(child))
            return giveUp("the program ended before its window was painted");
        if (window == None) {
            for (Window candidate : WindowList(display, root, clientList)) {
                if (WindowPid(display, candidate, wmPid) == child) {
                    window = candidate;
                    break;
                }
            }
        }
        if (window != None) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
                if (mappedMs < 0)
                    mappedMs = NowMs() - start;
                const int x = attributes.width - 30, y = attributes.height - 60;
                if (x >= 0 && y >= 0) {
                    if (XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap)) {
                        const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
                        XDestroyImage(image);
                        if (pixel == colour) {
                            paintedMs = NowMs() - start;
                            cpuMs = CpuMs(child);
                        }
                    }
                }
            }
        }
        if (paintedMs < 0)
            SleepMs(1);
    }

    SleepMs(settleMs);
    const long rss = ResidentKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %.1f %ld %.1f\n", mappedMs, paintedMs, rss, cpuMs);
    return 0;
}
