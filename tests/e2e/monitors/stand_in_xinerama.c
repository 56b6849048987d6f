/* A stand-in for the host's Xinerama library that reports the monitors
 * named in VMX_TEST_MONITORS ("WxH+X+Y,..."; the first is the primary) on
 * one X screen. Wine's X11 driver, told not to use XRandR, takes the
 * monitors of Windows from it: so a single virtual X display shows the
 * programs a desktop of several monitors. Built for the host, loaded by
 * Wine in place of libXinerama.so.1 (see run_with_monitors). */
#include <stdio.h>
#include <stdlib.h>

typedef struct {
    int screen_number;
    short x_org, y_org, width, height;
} XineramaScreenInfo;

enum { MostMonitors = 16 };

int XineramaQueryExtension(void* display, int* eventBase, int* errorBase)
{
    (void)display;
    *eventBase = 0;
    *errorBase = 0;
    return 1;
}

int XineramaQueryVersion(void* display, int* major, int* minor)
{
    (void)display;
    *major = 1;
    *minor = 1;
    return 1;
}

int XineramaIsActive(void* display)
{
    (void)display;
    return getenv("VMX_TEST_MONITORS") != NULL;
}

/* The caller frees the list with XFree, which is free. */
XineramaScreenInfo* XineramaQueryScreens(void* display, int* count)
{
    (void)display;
    *count = 0;
    const char* layout = getenv("VMX_TEST_MONITORS");
    if (layout == NULL)
        return NULL;
    XineramaScreenInfo* screens = calloc(MostMonitors, sizeof *screens);
    if (screens == NULL)
        return NULL;
    int width, height, x, y, used;
    while (*count < MostMonitors && sscanf(layout, "%dx%d+%d+%d%n", &width, &height, &x, &y, &used) == 4) {
        XineramaScreenInfo* screen = &screens[*count];
        screen->screen_number = *count;
        screen->x_org = (short)x;
        screen->y_org = (short)y;
        screen->width = (short)width;
        screen->height = (short)height;
        ++*count;
        layout += used;
        if (*layout != ',')
            break;
        ++layout;
    }
    if (*count == 0) {
        free(screens);
        return NULL;
    }
    return screens;
}
