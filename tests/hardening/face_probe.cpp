// face_probe - builds one clock control the way clockdemo does and tells
// through its exit status which face it got: 0 for the blank face, 1 for a
// face read from the file. It prints nothing; anything on its output came
// from the library or the platform. The face-file tests run it once per
// file, in a fresh process, because the face is read once per process.
#include <Application.h>
#include <CClockControl.h>

int main()
{
	BApplication app("application/x-vnd.Dorvane-face-probe");
	auto* control = new CClockControl(BPoint(10, 10), "probe", nullptr, 0);
	float width = 0, height = 0;
	control->GetPreferredSize(&width, &height);
	delete control;
	return (width == 84 && height == 84) ? 0 : 1;
}
