// clockdemo - shows one clock control in a window, to be tried by hand:
// drag the fingers, switch am/pm from the pop-up menu (secondary button or
// control-click), drag the time out and drop times onto it, or click beside
// the fingers and use the keys (arrows, Page Up and Down, Ctrl+C, Ctrl+V,
// the menu key). Closing the window ends the program. Screen readers see
// the clock as a spin box whose text is the time.
#include "ClockAccessibility.h"

#include <Application.h>
#include <Window.h>

#include <CClockControl.h>
#include <Version.h>

#include <cstdio>
#include <cstring>

class GenericApp : public BApplication {
public:
	GenericApp(const char* signature) : BApplication(signature) {}
	~GenericApp() override {}
};

class GenericWindow : public BWindow {
public:
	GenericWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspaces)
	    : BWindow(frame, title, type, flags, workspaces)
	{
	}

	// The window goes away when the user closes it; the application goes
	// with it.
	~GenericWindow() override { be_app->PostMessage(B_QUIT_REQUESTED); }
};

namespace {

const char kUsage[] = "usage: clockdemo [--help | --version]\n"
                      "Shows one Dorvane clock control in a window; see clockdemo(1).\n";

// The command line: -1 to go on and open the window, or the status to exit
// with.
int CommandLine(int argc, char** argv)
{
	if (argc == 1)
		return -1;
	if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
		std::fputs(kUsage, stdout);
		return 0;
	}
	if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
		std::printf("clockdemo %s\n", DORVANE_VERSION_STRING);
		return 0;
	}
	std::fprintf(stderr, "clockdemo: unknown argument %s\n", argv[1]);
	std::fputs(kUsage, stderr);
	return 2;
}

} // namespace

int main(int argc, char** argv, char**)
{
	if (const int status = CommandLine(argc, argv); status >= 0)
		return status;
	new GenericApp("application/x-vnd.Kesk-Generic");
	GenericWindow* window =
	    new GenericWindow(BRect(100, 100, 202, 202), "Generic test window", B_TITLED_WINDOW,
	                      B_NOT_RESIZABLE, B_CURRENT_WORKSPACE);
	CClockControl* clock = new CClockControl(BPoint(10, 10), "clockdemo", nullptr, 0);
	window->AddChild(clock, nullptr);
	window->Show();
	ExposeToScreenReaders(window, clock);
	be_app->Run();
	delete be_app;
	return 0;
}
