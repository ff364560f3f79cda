// face_probe [PEAK_FILE] - builds one clock control the way clockdemo does
// and tells through its exit status which face it got: 0 for the blank
// face, 1 for a face read from the file. It prints nothing; anything on
// its output came from the library or the platform. With PEAK_FILE it
// writes there its peak resident memory in KiB (VmHWM). The face-file
// tests run it once per file, in a fresh process, because the face is
// read once per process.
#include <Application.h>
#include <CClockControl.h>

#include <fstream>
#include <string>

int main(int argc, char** argv)
{
	int status;
	{
		BApplication app("application/x-vnd.Dorvane-face-probe");
		auto* control = new CClockControl(BPoint(10, 10), "probe", nullptr, 0);
		float width = 0, height = 0;
		control->GetPreferredSize(&width, &height);
		delete control;
		status = (width == 84 && height == 84) ? 0 : 1;
	}
	if (argc > 1) {
		std::ifstream in("/proc/self/status");
		std::ofstream out(argv[1]);
		for (std::string line; std::getline(in, line);)
			if (line.rfind("VmHWM:", 0) == 0)
				out << std::stol(line.substr(6)) << '\n';
	}
	return status;
}
