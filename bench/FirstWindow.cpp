// Starts a program, waits until a window titled "Oxbrindle" is viewable, optionally prints the
// program's peak resident memory so far (kB) on stderr, and stops it.
// Usage: FirstWindow PROGRAM [--memory]
// It asks the X server itself every half millisecond: starting a search tool per poll would cost
// more than some of the startups it times, and take the processor from the program being timed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

bool titled(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool match = std::strcmp(name, "Oxbrindle") == 0;
    XFree(name);
    return match;
}

bool viewableWindowTitled(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    if (titled(display, window))
        return true;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i)
        found = viewableWindowTitled(display, children[i]);
    if (children)
        XFree(children);
    return found;
}

int ignoreError(Display*, XErrorEvent*) {
    return 0;
} // windows come and go while we look

std::string peakMemory(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::to_string(std::stol(line.substr(6))); // "VmHWM:   25404 kB"
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: FirstWindow PROGRAM [--memory]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "FirstWindow: no X display\n");
        return 2;
    }
    XSetErrorHandler(&ignoreError);

    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    while (!viewableWindowTitled(display, DefaultRootWindow(display))) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "FirstWindow: %s ended without a window\n", argv[1]);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    if (argc > 2 && std::strcmp(argv[2], "--memory") == 0)
        std::fprintf(stderr, "%s\n", peakMemory(pid).c_str());
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    return 0;
}
