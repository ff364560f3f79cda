/* weston-close.c - a module for weston that asks every window to close
 * when weston gets SIGUSR1, as a click on a close button of the compositor's
 * own would: each desktop window gets the shell's close request (for
 * xdg-shell, the toplevel's close event). The end-to-end tests load it with
 * --modules, where the headless back end has no input devices to press a
 * window's own close button with.
 *
 *   cc -shared -fPIC weston-close.c -o weston-close.so \
 *      $(pkg-config --cflags libweston-10 libweston-desktop-10)
 *   weston --backend=headless-backend.so --modules=$PWD/weston-close.so
 *   kill -USR1 <weston>
 */
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <time.h>

#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>

enum { kMostWindows = 64 };

static int close_all(int signal_number, void *data)
{
	struct weston_compositor *compositor = data;
	struct weston_surface *asked[kMostWindows];
	struct weston_view *view;
	int count = 0;

	(void)signal_number;
	/* One request per window, whatever number of views shows it. */
	wl_list_for_each(view, &compositor->view_list, link) {
		struct weston_surface *surface = view->surface;
		int seen = 0;
		if (!weston_surface_is_desktop_surface(surface))
			continue;
		for (int i = 0; i < count; i++)
			seen |= asked[i] == surface;
		if (seen || count == kMostWindows)
			continue;
		asked[count++] = surface;
		weston_desktop_surface_close(weston_surface_get_desktop_surface(surface));
	}
	weston_log("weston-close: asked %d window(s) to close\n", count);
	return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[])
{
	struct wl_event_loop *loop = wl_display_get_event_loop(compositor->wl_display);

	(void)argc;
	(void)argv;
	if (wl_event_loop_add_signal(loop, SIGUSR1, close_all, compositor) == NULL)
		return -1;
	weston_log("weston-close: SIGUSR1 closes every window\n");
	return 0;
}
