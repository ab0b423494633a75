// Runs the game once on an X display and measures it from outside, as a player would see it: the time
// from starting the process to the first drawn (non-black) pixel in its window, how many times a window
// of the process was mapped, the peak resident memory and the processor time over the whole run.
//
//     window_probe [--display :N] -- path/to/emberblade --scene 3 --frames 600 --prefs /tmp/p.json
//
// Prints one JSON object: {"first_pixels_ms":..,"maps":..,"peak_rss_mb":..,"cpu_percent":..,"wall_s":..}
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

int IgnoreErrors(Display*, XErrorEvent*)
{
    return 0; // a window may go away between the event and the look at its pixels
}

// True when the middle of the window holds anything but black (the picture is letterboxed in black).
bool HasDrawnPixels(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
    {
        return false;
    }
    const int w = attributes.width;
    const int h = attributes.height;
    XImage* image = XGetImage(display, window, w / 4, h / 4, 1, 1, AllPlanes, ZPixmap);
    bool drawn = false;
    if (image != nullptr)
    {
        drawn = (XGetPixel(image, 0, 0) & 0xffffffu) != 0;
        XDestroyImage(image);
    }
    return drawn;
}

} // namespace

int main(int argc, char** argv)
{
    std::string displayName = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : ":0";
    int first = 1;
    for (; first < argc; ++first)
    {
        if (std::strcmp(argv[first], "--display") == 0 && first + 1 < argc)
        {
            displayName = argv[++first];
        }
        else if (std::strcmp(argv[first], "--") == 0)
        {
            ++first;
            break;
        }
    }
    if (first >= argc)
    {
        std::fprintf(stderr, "usage: window_probe [--display :N] -- GAME [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr)
    {
        std::fprintf(stderr, "window_probe: cannot open display %s\n", displayName.c_str());
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    setenv("DISPLAY", displayName.c_str(), 1);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0)
    {
        execv(argv[first], argv + first);
        std::perror("window_probe: exec");
        _exit(127);
    }
    int maps = 0;
    Window shown = 0;
    double firstPixels = -1.0;
    int status = 0;
    rusage usage{};
    for (;;)
    {
        const pid_t done = wait4(child, &status, WNOHANG, &usage);
        if (done == child)
        {
            break;
        }
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
            {
                ++maps;
                shown = event.xmap.window;
            }
        }
        if (shown != 0 && firstPixels < 0.0 && HasDrawnPixels(display, shown))
        {
            firstPixels = Ms(start, Clock::now());
        }
        usleep(firstPixels < 0.0 ? 500 : 20000);
    }
    const double wall = Ms(start, Clock::now()) / 1000.0;
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    XCloseDisplay(display);
    std::printf(
        "{\"first_pixels_ms\":%.1f,\"maps\":%d,\"peak_rss_mb\":%.1f,\"cpu_percent\":%.2f,\"wall_s\":%.2f,"
        "\"exit\":%d}\n",
        firstPixels, maps, double(usage.ru_maxrss) / 1024.0, 100.0 * cpu / wall, wall,
        WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
