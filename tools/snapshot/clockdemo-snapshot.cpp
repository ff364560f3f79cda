// clockdemo-snapshot - renders clockdemo's window once, off screen, to a PNG
// file; for machines without a display (tools/demo runs it there). A tool,
// not an application: it reads the window's backing store through the
// platform's private header of the window surface.
//
//   clockdemo-snapshot <output.png>
//
// The window is the one clockdemo opens (a 103 x 103 window with the clock
// control at (10, 10), showing the time of day), drawn by the same library on
// Qt's offscreen platform.
#include <Application.h>
#include <Window.h>

#include <CClockControl.h>

#include "WindowSurfacePrivate.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
	if (argc != 2) {
		std::fprintf(stderr, "usage: clockdemo-snapshot <output.png>\n");
		return 2;
	}
	setenv("QT_QPA_PLATFORM", "offscreen", 1);
	BApplication app("application/x-vnd.Kesk-Generic");
	BWindow* window = new BWindow(BRect(100, 100, 202, 202), "Generic test window", B_TITLED_WINDOW,
	                              B_NOT_RESIZABLE, B_CURRENT_WORKSPACE);
	window->AddChild(new CClockControl(BPoint(10, 10), "clockdemo", nullptr, 0), nullptr);
	window->Show();
	for (int round = 0; round < 8; round++) {
		QCoreApplication::sendPostedEvents();
		QCoreApplication::processEvents();
	}
	const bool saved =
	    platform_internal::BackingStore(window).save(QString::fromLocal8Bit(argv[1]), "PNG");
	window->Lock();
	window->Quit();
	if (!saved) {
		std::fprintf(stderr, "clockdemo-snapshot: cannot write %s\n", argv[1]);
		return 1;
	}
	return 0;
}
