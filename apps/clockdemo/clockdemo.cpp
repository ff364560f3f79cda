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

int main(int, char**, char**)
{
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
