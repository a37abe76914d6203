/* Prints the window that owns an X selection on the display in DISPLAY, 0 for none. The X
 * command-line tools show properties but no selection owners, and a tray is ready once it owns its
 * manager selection (_NET_SYSTEM_TRAY_S0 for the first screen). */
#include <X11/Xlib.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: x-selection-owner SELECTION\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    printf("%lu\n", (unsigned long)XGetSelectionOwner(display, XInternAtom(display, argv[1], False)));
    XCloseDisplay(display);
    return 0;
}
