// The clock control's drawing and pointer handling on Qt's offscreen
// platform, beside raw QPainter doing the same work on an 83 x 83 image,
// and the heap that live controls take.
//
//   BM_CClockControl_Draw         one Draw(): the face bitmap and three fingers
//   BM_Peer_QPainter_Draw         the same picture painted on a QImage
//   BM_CClockControl_FingerMove   one pointer move with the minute finger held:
//                                 the toolkit event in, the pixels in the
//                                 window's backing store out
//   BM_Peer_QPainter_FingerMove   the dial position of the pointer, then the
//                                 picture painted on a QImage
//   BM_CClockControl_Heap/N       N live controls: heap bytes each, and how
//                                 many face bitmaps they share (1)
#include <Application.h>
#include <Bitmap.h>
#include <CClockControl.h>
#include <Window.h>

#include "WindowSurfacePrivate.h"
#include "WindowWidgetPrivate.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The toolkit's entry for input from the windowing system (its test
// library's), as the toolkit defines it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

// Live heap bytes of the whole process, every library included: the C
// allocator's entries are taken over here and counted by usable size.
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<int64_t> gLiveBytes{0};
void* Counted(void* p)
{
	if (p != nullptr)
		gLiveBytes += int64_t(malloc_usable_size(p));
	return p;
}
} // namespace

extern "C" {
void* malloc(size_t n)
{
	return Counted(__libc_malloc(n));
}
void* calloc(size_t n, size_t size)
{
	return Counted(__libc_calloc(n, size));
}
void* realloc(void* p, size_t n)
{
	if (p != nullptr)
		gLiveBytes -= int64_t(malloc_usable_size(p));
	void* q = __libc_realloc(p, n);
	if (q == nullptr && p != nullptr && n != 0)
		gLiveBytes += int64_t(malloc_usable_size(p)); // p is still there
	return Counted(q);
}
void free(void* p)
{
	if (p != nullptr)
		gLiveBytes -= int64_t(malloc_usable_size(p));
	__libc_free(p);
}
void* memalign(size_t alignment, size_t n)
{
	return Counted(__libc_memalign(alignment, n));
}
void* aligned_alloc(size_t alignment, size_t n)
{
	return Counted(__libc_memalign(alignment, n));
}
int posix_memalign(void** out, size_t alignment, size_t n)
{
	void* p = Counted(__libc_memalign(alignment, n));
	if (p == nullptr)
		return ENOMEM;
	*out = p;
	return 0;
}
}

namespace {

namespace fs = std::filesystem;

// A settings directory of the run's own under TMPDIR, removed when the
// program ends.
class SettingsDir {
public:
	SettingsDir()
	{
		std::string pattern = (fs::temp_directory_path() / "bench-clock-settings-XXXXXX").string();
		if (mkdtemp(pattern.data()) == nullptr) {
			std::perror(pattern.c_str());
			std::exit(1);
		}
		fPath = pattern;
	}
	~SettingsDir()
	{
		std::error_code ec;
		fs::remove_all(fPath, ec);
	}
	const fs::path& Path() const { return fPath; }

private:
	fs::path fPath;
};

// The application on the offscreen platform, with the default face in a
// settings directory of its own; made once, before the first control.
void Setup()
{
	static const SettingsDir settings;
	static bool done = [] {
		setenv("QT_QPA_PLATFORM", "offscreen", 1);
		setenv("QT_SCALE_FACTOR", "1", 1);
		const fs::path& root = settings.Path();
		fs::create_directories(root / "Dorvane/faces");
		fs::copy_file(DORVANE_DEFAULT_FACE, root / "Dorvane/faces/default_face",
		              fs::copy_options::overwrite_existing);
		setenv("XDG_CONFIG_HOME", root.c_str(), 1);
		new BApplication("application/x-vnd.dorvane-bench");
		return true;
	}();
	(void)done;
}

class BenchClock : public CClockControl {
public:
	BenchClock() : CClockControl(BPoint(10, 10), "clock", nullptr, 0) {}
	void Set(const CTime& t) { time = t; }
	static BBitmap* Face() { return clockbmp; }
};

struct ClockWindow {
	ClockWindow()
	{
		Setup();
		window = new BWindow(BRect(100, 100, 202, 202), "bench", B_TITLED_WINDOW, B_NOT_RESIZABLE);
		clock = new BenchClock;
		window->AddChild(clock);
		window->Show();
		Drain();
		clock->Set(CTime(0, 10, 10, 40));
	}
	~ClockWindow()
	{
		window->Lock();
		window->Quit();
		Drain();
	}
	static void Drain()
	{
		for (int i = 0; i < 4; i++) {
			QCoreApplication::sendPostedEvents();
			QCoreApplication::processEvents();
		}
	}
	BWindow* window;
	BenchClock* clock;
};

// Raw QPainter: the face image and three fingers, as the control paints them.
struct Peer {
	Peer()
	{
		Setup();
		face.load(QString::fromUtf8(DORVANE_DEFAULT_FACE));
		face = face.convertToFormat(QImage::Format_ARGB32_Premultiplied);
		target = QImage(83, 83, QImage::Format_ARGB32_Premultiplied);
	}
	void Paint(int hour, int minute, int second, bool minuteHeld)
	{
		QPainter p(&target);
		p.drawImage(0, 0, face);
		Finger(p, hour, 16, QColor(0, 0, 0), 1);
		if (minuteHeld)
			Finger(p, minute, 26, QColor(0, 0, 0xff), 2);
		else
			Finger(p, minute, 26, QColor(0, 0, 0), 1);
		Finger(p, second, 26, QColor(0xcc, 0, 0), 1);
	}
	static void Finger(QPainter& p, int position, double length, const QColor& colour, int pen)
	{
		const double a = (180 - position * 6) * 3.1415927f / 180;
		const double s = std::sin(a), c = std::cos(a);
		p.setPen(QPen(colour, pen));
		p.drawLine(QPointF(41.5 + 4 * s, 41.5 + 4 * c),
		           QPointF(41.5 + length * s, 41.5 + length * c));
	}
	QImage face, target;
};

void BM_CClockControl_Draw(benchmark::State& state)
{
	ClockWindow w;
	w.window->Lock();
	const BRect bounds = w.clock->Bounds();
	int n = 0;
	for (auto _ : state) {
		w.clock->Draw(bounds);
		if (++n % 4096 == 0) {
			state.PauseTiming();
			ClockWindow::Drain();
			state.ResumeTiming();
		}
	}
	benchmark::DoNotOptimize(platform_internal::BackingStore(w.window).constBits());
	w.window->Unlock();
}
BENCHMARK(BM_CClockControl_Draw);

void BM_Peer_QPainter_Draw(benchmark::State& state)
{
	Peer peer;
	for (auto _ : state) {
		peer.Paint(50, 10, 40, false);
		benchmark::DoNotOptimize(peer.target.constBits());
	}
}
BENCHMARK(BM_Peer_QPainter_Draw);

void BM_CClockControl_FingerMove(benchmark::State& state)
{
	ClockWindow w;
	QWidget* widget = platform_internal::WidgetOf(w.window);
	widget->winId();
	QWindow* handle = widget->windowHandle();
	// Two points on the dial, at positions 10 and 20, in window coordinates.
	const QPointF at10(51 + 30 * std::sin(57 * M_PI / 180), 51 - 30 * std::cos(57 * M_PI / 180));
	const QPointF at20(51 + 30 * std::sin(117 * M_PI / 180), 51 - 30 * std::cos(117 * M_PI / 180));
	int stamp = 1000;
	qt_handleMouseEvent(handle, at10, handle->mapToGlobal(at10), Qt::LeftButton, Qt::LeftButton,
	                    QEvent::MouseButtonPress, Qt::NoModifier, stamp);
	ClockWindow::Drain();
	bool flip = false;
	int n = 0;
	for (auto _ : state) {
		const QPointF& p = (flip = !flip) ? at20 : at10;
		qt_handleMouseEvent(handle, p, handle->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
		                    QEvent::MouseMove, Qt::NoModifier, ++stamp);
		if (++n % 4096 == 0) {
			state.PauseTiming();
			ClockWindow::Drain();
			state.ResumeTiming();
		}
	}
	const CTime shown = w.clock->GetTime();
	if (shown.Minute() != (flip ? 20 : 10))
		state.SkipWithError("the minute finger did not follow the pointer");
	qt_handleMouseEvent(handle, at10, handle->mapToGlobal(at10), Qt::NoButton, Qt::LeftButton,
	                    QEvent::MouseButtonRelease, Qt::NoModifier, ++stamp);
	ClockWindow::Drain();
}
BENCHMARK(BM_CClockControl_FingerMove);

// The dial position the control computes for a pointer position.
int DialPosition(double x, double y)
{
	const double pi = 3.1415927f;
	int angle;
	if (x == 0) {
		angle = y > 0 ? 270 : 90;
	} else {
		const int t = int(std::atan(y / x) * 180 / pi);
		angle = x > 0 ? (y < 0 ? -t : 360 - t) : 180 - t;
	}
	return (75 - (angle % 360) / 6) % 60;
}

void BM_Peer_QPainter_FingerMove(benchmark::State& state)
{
	Peer peer;
	const double x10 = 30 * std::sin(57 * M_PI / 180), y10 = -30 * std::cos(57 * M_PI / 180);
	const double x20 = 30 * std::sin(117 * M_PI / 180), y20 = -30 * std::cos(117 * M_PI / 180);
	bool flip = false;
	for (auto _ : state) {
		flip = !flip;
		const int minute = flip ? DialPosition(x20, y20) : DialPosition(x10, y10);
		peer.Paint(50, minute, 40, true);
		benchmark::DoNotOptimize(peer.target.constBits());
	}
}
BENCHMARK(BM_Peer_QPainter_FingerMove);

void BM_CClockControl_Heap(benchmark::State& state)
{
	Setup();
	const int count = int(state.range(0));
	int64_t bytes = 0;
	std::set<BBitmap*> faces;
	for (auto _ : state) {
		std::vector<std::unique_ptr<BenchClock>> clocks;
		clocks.reserve(count);
		const int64_t before = gLiveBytes;
		for (int i = 0; i < count; i++) {
			clocks.push_back(std::make_unique<BenchClock>());
			faces.insert(BenchClock::Face());
		}
		bytes = gLiveBytes - before;
		benchmark::DoNotOptimize(clocks.data());
	}
	const BRect face = BenchClock::Face()->Bounds();
	state.counters["bytes_per_control"] = double(bytes) / count;
	state.counters["face_bitmaps"] = double(faces.size());
	state.counters["face_pixels"] = double((face.IntegerWidth()) * face.IntegerHeight());
}
BENCHMARK(BM_CClockControl_Heap)->Arg(1)->Arg(100);

} // namespace
