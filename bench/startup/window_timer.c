/* Starts a program and times, from the X server's events, when its window titled TITLE is
 * mapped and when the first drawing into it lands. Prints "MAP_MS FRAME_MS PEAK_RSS_KIB".
 * With -enter it then sends the Return key to that window and prints the monotonic time of the
 * sending in nanoseconds instead, for timing what the program does on Enter.
 * Usage: window_timer [-enter] TITLE PROGRAM [ARGUMENTS...]; runs on the server in DISPLAY,
 * which should have no window manager, so top-level windows stay children of the root. */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

enum { TIMEOUT_MS = 30000, SETTLE_MS = 500, AFTER_ENTER_MS = 1000 };

static long long now_ns(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

/* Windows vanish between an event and a request about them; that is no failure here. */
static int ignore_errors(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    return 0;
}

static int has_title(Display* display, Window window, const char* title) {
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom names[2] = {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME};
    for (int i = 0; i < 2; ++i) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* value = NULL;
        if (XGetWindowProperty(display, window, names[i], 0, 1024, False, AnyPropertyType, &type,
                               &format, &count, &after, &value) == Success &&
            value != NULL) {
            int same = (type == utf8 || type == XA_STRING) && format == 8 &&
                       strlen(title) == count && memcmp(value, title, count) == 0;
            XFree(value);
            if (same) {
                return 1;
            }
        }
    }
    return 0;
}

/* The next event, or 0 when none came before the deadline. */
static int next_event(Display* display, XEvent* event, long long deadline) {
    while (!XPending(display)) {
        long long left = (deadline - now_ns()) / 1000000;
        if (left <= 0) {
            return 0;
        }
        struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, (int)left);
    }
    XNextEvent(display, event);
    return 1;
}

static void send_return(Display* display, Window window) {
    XKeyEvent key;
    memset(&key, 0, sizeof key);
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.same_screen = True;
    key.time = CurrentTime;
    key.keycode = XKeysymToKeycode(display, XK_Return);
    key.type = KeyPress;
    XSendEvent(display, window, True, KeyPressMask, (XEvent*)&key);
    key.type = KeyRelease;
    XSendEvent(display, window, True, KeyReleaseMask, (XEvent*)&key);
}

static void sleep_ms(int ms) {
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

int main(int argc, char** argv) {
    int enter = argc > 1 && strcmp(argv[1], "-enter") == 0;
    if (argc < 3 + enter) {
        fprintf(stderr, "usage: %s [-enter] TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const char* title = argv[1 + enter];
    Display* display = XOpenDisplay(NULL);
    int damage_event, damage_error;
    if (display == NULL || !XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "%s: no X server with the DAMAGE extension\n", argv[0]);
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    pid_t child;
    long long start = now_ns();
    if (posix_spawn(&child, argv[2 + enter], NULL, NULL, argv + 2 + enter, environ) != 0) {
        perror(argv[2 + enter]);
        return 2;
    }
    long long deadline = start + TIMEOUT_MS * 1000000LL;
    long long mapped = 0, drawn = 0;
    Window target = None;
    XEvent event;
    while (drawn == 0 && next_event(display, &event, deadline)) {
        if (event.type == CreateNotify) {
            /* Before the window can be mapped, so its first drawing cannot be missed. */
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && target == None &&
                   has_title(display, event.xmap.window, title)) {
            mapped = now_ns();
            target = event.xmap.window;
        } else if (event.type == damage_event + XDamageNotify) {
            XDamageNotifyEvent* damage = (XDamageNotifyEvent*)&event;
            if (target != None && damage->drawable == target) {
                drawn = now_ns();
            }
            XDamageSubtract(display, damage->damage, None, None);
        }
    }
    int status = 0;
    if (drawn != 0 && enter) {
        sleep_ms(SETTLE_MS);
        XSetInputFocus(display, target, RevertToParent, CurrentTime);
        XSync(display, False);
        long long sent = now_ns();
        send_return(display, target);
        XFlush(display);
        printf("%lld\n", sent);
        sleep_ms(AFTER_ENTER_MS);
    } else if (drawn != 0) {
        printf("%.2f %.2f", (mapped - start) / 1e6, (drawn - start) / 1e6);
    }
    kill(child, SIGTERM);
    struct rusage usage;
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (drawn == 0) {
        fprintf(stderr, "%s: no window \"%s\" drawn within %d ms\n", argv[0], title, TIMEOUT_MS);
        return 1;
    }
    if (!enter) {
        printf(" %ld\n", usage.ru_maxrss);
    }
    XCloseDisplay(display);
    return 0;
}
