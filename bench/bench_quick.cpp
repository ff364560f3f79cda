// The Qt Quick clock (import Dorvane, Clock) beside plain Qt Quick.
//
// Frames: one frame of a minute-finger drag in a 512 x 512 window (a mouse
// move that changes the time, then the window rendered), against the same
// window holding a plain QML scene of the same size whose "finger" (a
// Rectangle) turns one step a frame; and the face's drawing alone into a
// 512 x 512 image, to tell the painting from the scene graph's share. A
// frame is rendered with grabWindow, the one synchronous way on the
// offscreen platform, so both sides include reading the pixels back.
//
// Start-up: clockdemo-quick --first-frame, from the spawn to its exit once
// its first frame is out, against a QML window holding one Rectangle that
// quits the same way (this file built as startup_quick_rectangle); each
// iteration runs both, in turn, so that each sees the same machine.
//
// Runs on the offscreen platform with the build tree's QML modules, unless
// QT_QPA_PLATFORM and QML_IMPORT_PATH say otherwise.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cmath>
#include <memory>

#ifdef STARTUP_RECTANGLE

// The peer of clockdemo-quick's start-up: a window with one Rectangle.
int main(int argc, char* argv[])
{
	QGuiApplication app(argc, argv);
	QQmlEngine engine;
	QQmlComponent component(&engine);
	component.setData(
	    "import QtQuick\nimport QtQuick.Window\n"
	    "Window { width: 320; height: 380; visible: true\n"
	    "  Rectangle { anchors.fill: parent; anchors.margins: 12; color: 'steelblue' } }\n",
	    QUrl());
	std::unique_ptr<QObject> root(component.create());
	auto* window = qobject_cast<QQuickWindow*>(root.get());
	if (window == nullptr)
		return 1;
	QObject::connect(window, &QQuickWindow::frameSwapped, &app, &QCoreApplication::quit,
	                 Qt::QueuedConnection);
	return app.exec();
}

#else

#include <benchmark/benchmark.h>

#include <QTest>

#include <VectorFace.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int kSide = 512;

// A 512 x 512 window made from `qml` (the body of a Window), shown.
struct Scene {
	explicit Scene(const QByteArray& body)
	{
		component = std::make_unique<QQmlComponent>(&engine);
		component->setData("import QtQuick\nimport QtQuick.Window\nimport Dorvane\n"
		                   "Window { width: 512; height: 512; visible: true; color: 'white'\n" +
		                       body + "\n}\n",
		                   QUrl());
		root.reset(component->create());
		window = qobject_cast<QQuickWindow*>(root.get());
		if (window == nullptr) {
			std::fprintf(stderr, "%s\n", qPrintable(component->errorString()));
			std::abort();
		}
		window->grabWindow();
	}
	QQmlEngine engine;
	std::unique_ptr<QQmlComponent> component;
	std::unique_ptr<QObject> root;
	QQuickWindow* window = nullptr;
};

QPointF DialPoint(double degrees)
{
	const double a = degrees * 3.14159265358979 / 180;
	const double r = kSide / 2 * 0.92 * 0.7;
	return QPointF(kSide / 2 + std::sin(a) * r, kSide / 2 - std::cos(a) * r);
}

void BM_QuickClock_QuickFrame(benchmark::State& state)
{
	Scene scene("Clock { anchors.fill: parent; hours: 10; minutes: 0; seconds: 30 }");
	// Qt Quick takes the pointer in an active window only.
	scene.window->requestActivate();
	if (!QTest::qWaitForWindowActive(scene.window))
		state.SkipWithError("the window did not become active");
	QTest::mousePress(scene.window, Qt::LeftButton, Qt::NoModifier, DialPoint(0).toPoint());
	int minute = 0;
	for (auto _ : state) {
		minute = (minute + 1) % 60;
		// Halfway into the minute's mark, where every host of the clock
		// reads that minute whatever pixel the point rounds to.
		QTest::mouseMove(scene.window, DialPoint(minute * 6 - 3).toPoint());
		benchmark::DoNotOptimize(scene.window->grabWindow());
	}
	QTest::mouseRelease(scene.window, Qt::LeftButton, Qt::NoModifier,
	                    DialPoint(minute * 6 - 3).toPoint());
	QObject* clock = scene.window->contentItem()->childItems().value(0);
	if (clock == nullptr || clock->property("minutes").toInt() != minute)
		state.SkipWithError("the drag did not move the minute finger");
}
BENCHMARK(BM_QuickClock_QuickFrame)->Unit(benchmark::kMicrosecond);

void BM_Peer_PlainQml_QuickFrame(benchmark::State& state)
{
	// A face-sized circle, twelve marks and a finger that turns.
	Scene scene(
	    "Rectangle { anchors.fill: parent; radius: width / 2; border.width: 4; color: "
	    "'transparent'\n"
	    "  Repeater { model: 12; Rectangle { x: 254; y: 8; width: 4; height: 30; color: 'black'\n"
	    "    transform: Rotation { origin.x: 2; origin.y: 248; angle: index * 30 } } }\n"
	    "  Rectangle { objectName: 'finger'; x: 252; y: 56; width: 8; height: 200; color: 'black'\n"
	    "    antialiasing: true; transformOrigin: Item.Bottom } }");
	QQuickItem* finger = scene.window->findChild<QQuickItem*>(QStringLiteral("finger"));
	int minute = 0;
	for (auto _ : state) {
		minute = (minute + 1) % 60;
		finger->setRotation(minute * 6);
		benchmark::DoNotOptimize(scene.window->grabWindow());
	}
}
BENCHMARK(BM_Peer_PlainQml_QuickFrame)->Unit(benchmark::kMicrosecond);

void BM_VectorFace_Paint(benchmark::State& state)
{
	QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
	VectorFace::State face;
	const QPalette palette = QGuiApplication::palette();
	int minute = 0;
	for (auto _ : state) {
		minute = (minute + 1) % 60;
		face.time = QTime(10, minute, 30);
		image.fill(Qt::transparent);
		QPainter painter(&image);
		VectorFace::Draw(painter, QRectF(0, 0, kSide, kSide), face, palette);
		painter.end();
		benchmark::DoNotOptimize(image.constBits());
	}
}
BENCHMARK(BM_VectorFace_Paint)->Unit(benchmark::kMicrosecond);

// Start-up, from the spawn to the end of the wait.
const char* const kDemo[] = {STARTUP_DEMO, "--first-frame", nullptr};
const char* const kRectangle[] = {STARTUP_RECTANGLE_PROGRAM, nullptr};

double Run(const char* const* argv)
{
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
	const auto start = std::chrono::steady_clock::now();
	pid_t pid = 0;
	int status = 0;
	if (posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ) !=
	        0 ||
	    waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		std::fprintf(stderr, "%s did not run to a clean end\n", argv[0]);
		std::abort();
	}
	const auto end = std::chrono::steady_clock::now();
	posix_spawn_file_actions_destroy(&actions);
	return std::chrono::duration<double>(end - start).count();
}

void BM_ClockDemoQuick_QuickStartup(benchmark::State& state)
{
	for (auto _ : state) {
		Run(kRectangle);
		state.SetIterationTime(Run(kDemo));
	}
}
BENCHMARK(BM_ClockDemoQuick_QuickStartup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_Peer_QmlRectangle_QuickStartup(benchmark::State& state)
{
	for (auto _ : state) {
		Run(kDemo);
		state.SetIterationTime(Run(kRectangle));
	}
}
BENCHMARK(BM_Peer_QmlRectangle_QuickStartup)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
	setenv("QT_QPA_PLATFORM", "offscreen", 0);
	setenv("QML_IMPORT_PATH", DORVANE_QML_DIR, 0);
	QGuiApplication app(argc, argv);
	::benchmark::Initialize(&argc, argv);
	::benchmark::RunSpecifiedBenchmarks();
	::benchmark::Shutdown();
	return 0;
}

#endif
