// face_probe [MEMORY_FILE] - builds one clock control the way clockdemo
// does and tells through its exit status which face it got: 0 for the
// blank face, 1 for a face read from the file. It prints nothing; anything
// on its output came from the library or the platform. The face-file tests
// run it once per file, in a fresh process, because the face is read once
// per process.
//
// With MEMORY_FILE it writes there, in KiB, the memory that building the
// control took: the peak resident memory while the control was made (the
// face read with it) above the resident memory just before. The
// application is made first, so what the toolkit loads at start-up (the
// font database, which is large when the font caches are out of date)
// does not count. Where the peak cannot be reset, it writes the peak of the
// whole process instead.
#include <Dorvane/Application.h>
#include <Dorvane/CClockControl.h>

#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status in KiB, or 0.
long StatusKiB(const char* field)
{
	std::ifstream in("/proc/self/status");
	const std::string prefix = std::string(field) + ":";
	for (std::string line; std::getline(in, line);)
		if (line.rfind(prefix, 0) == 0)
			return std::stol(line.substr(prefix.size()));
	return 0;
}

// Sets the peak resident memory (VmHWM) to the present one.
bool ResetPeak()
{
	std::ofstream out("/proc/self/clear_refs");
	out << "5" << std::flush;
	return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
	int status;
	long used;
	{
		BApplication app("application/x-vnd.Dorvane-face-probe");
		const long before = ResetPeak() ? StatusKiB("VmRSS") : 0;
		auto* control = new CClockControl(BPoint(10, 10), "probe", nullptr, 0);
		used = StatusKiB("VmHWM") - before;
		float width = 0, height = 0;
		control->GetPreferredSize(&width, &height);
		delete control;
		status = (width == 84 && height == 84) ? 0 : 1;
	}
	if (argc > 1)
		std::ofstream(argv[1]) << used << '\n';
	return status;
}
