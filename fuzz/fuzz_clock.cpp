// The clock control's hooks fed fuzzed sequences of presses, moves,
// releases, drags passing over it, drops and messages, through the
// platform's real event path on the offscreen platform. Pop-up menus are
// answered at once (with a fuzzed choice), so nothing waits. After every
// event the control's state must hold its invariants:
//
//   hour 0..23, minute and second 0..59 (the time shown);
//   day 0 right after every SetTime;
//   dragged_finger 0..3.
#include <Application.h>
#include <CClockControl.h>
#include <CTime.h>
#include <DvTest.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <DragDropPrivate.h>

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what, long value)
{
	std::fprintf(stderr, "clock control invariant: %s (%ld)\n", what, value);
	std::abort();
}

class Probe : public CClockControl {
public:
	Probe() : CClockControl(BPoint(10, 10), "fuzzed", nullptr, 0) {}

	void SetTime(const CTime& t) override
	{
		CClockControl::SetTime(t);
		++setTimeCalls;
		if (time.Day() != 0)
			Fail("day after SetTime", time.Day());
		Check();
	}

	void Check() const
	{
		if (time.Hour() < 0 || time.Hour() > 23)
			Fail("hour", time.Hour());
		if (time.Minute() < 0 || time.Minute() > 59)
			Fail("minute", time.Minute());
		if (time.Second() < 0 || time.Second() > 59)
			Fail("second", time.Second());
		if (dragged_finger < 0 || dragged_finger > 3)
			Fail("dragged_finger", dragged_finger);
	}

	int setTimeCalls = 0;
};

BWindow* gWindow;

// A point in the control's own coordinates: mostly on and around the
// face, sometimes on the edges that the hit tests care about.
BPoint Point(FuzzedDataProvider& in)
{
	// Far-off points come with a captured pointer dragged across the screen.
	static const float kEdges[] = {0,  4,  40.5f, 41, 41.5f, 4,  78,    79,  82,
	                               83, -1, 51,    52, 31,    30, -3000, 3000};
	auto one = [&]() -> float {
		switch (in.ConsumeIntegralInRange<int>(0, 2)) {
		case 0:
			return kEdges[in.ConsumeIntegralInRange<size_t>(0, std::size(kEdges) - 1)];
		case 1:
			return float(in.ConsumeIntegralInRange<int>(-30, 112));
		default:
			return in.ConsumeFloatingPointInRange<float>(-40.f, 120.f);
		}
	};
	float x = one();
	return BPoint(x, one());
}

uint32 Button(FuzzedDataProvider& in)
{
	static const uint32 kButtons[] = {B_PRIMARY_MOUSE_BUTTON, B_SECONDARY_MOUSE_BUTTON,
	                                  B_TERTIARY_MOUSE_BUTTON};
	return kButtons[in.ConsumeIntegralInRange<size_t>(0, 2)];
}

// A time message as this or another program may send it: with the int32
// field, without it, with the name on another type, or with many items.
BMessage TimeMessage(FuzzedDataProvider& in)
{
	BMessage m(in.ConsumeBool() ? 0 : in.ConsumeIntegral<uint32>());
	switch (in.ConsumeIntegralInRange<int>(0, 4)) {
	case 0:
	case 1:
		m.AddData("text/plain", B_MIME_TYPE, "9:05:07\0\0", 9);
		m.AddInt32("CTime::Seconds", in.ConsumeIntegral<int32>());
		break;
	case 2:
		m.AddString("CTime::Seconds", "32707");
		break;
	case 3:
		m.AddInt32("CTime::Seconds", in.ConsumeIntegral<int32>());
		m.AddInt32("CTime::Seconds", in.ConsumeIntegral<int32>());
		break;
	default:
		m.AddData("text/plain", B_MIME_TYPE, "23:59:59", 9);
		break;
	}
	return m;
}

// A flattened time message from another program with some of its bytes
// changed, as drag data: the platform unflattens it when the drag enters.
QMimeData* DamagedMessage(FuzzedDataProvider& in)
{
	const BMessage m = TimeMessage(in);
	std::vector<char> bytes(size_t(m.FlattenedSize()));
	m.Flatten(bytes.data(), ssize_t(bytes.size()));
	for (int n = in.ConsumeIntegralInRange<int>(0, 4); n > 0; --n)
		bytes[in.ConsumeIntegralInRange<size_t>(0, bytes.size() - 1)] = in.ConsumeIntegral<char>();
	bytes.resize(in.ConsumeIntegralInRange<size_t>(bytes.size() / 2, bytes.size()));
	auto* mime = new QMimeData;
	mime->setData(platform_internal::kMessageMimeType,
	              QByteArray(bytes.data(), qsizetype(bytes.size())));
	return mime;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	// The offscreen platform says for every pop-up menu that it cannot
	// raise windows or grab the keyboard; the run's log is for findings.
	qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
		if (type == QtFatalMsg || type == QtCriticalMsg)
			std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
	});
	setenv("QT_QPA_PLATFORM", "offscreen", 1);
	setenv("QT_SCALE_FACTOR", "1", 1);
	// No face file: the blank face, and no dependence on the machine.
	static std::string home = "/tmp/dorvane-fuzz-clock-" + std::to_string(getpid());
	setenv("HOME", home.c_str(), 1);
	unsetenv("XDG_CONFIG_HOME");
	new BApplication("application/x-vnd.Dorvane-fuzz-clock");
	gWindow = new BWindow(BRect(100, 100, 219, 219), "fuzz", B_TITLED_WINDOW, B_NOT_RESIZABLE);
	gWindow->Show();
	dvtest::ProcessEvents();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzedDataProvider in(data, size);
	auto* probe = new Probe;
	gWindow->Lock();
	gWindow->AddChild(probe);
	gWindow->Unlock();
	dvtest::ProcessEvents();

	uint32 held = 0; // buttons the helper holds down
	BPoint last(0, 0);
	std::unique_ptr<dvtest::SyntheticDrag> drag;
	for (int step = 0; step < 40 && in.remaining_bytes() > 0; ++step) {
		switch (in.ConsumeIntegralInRange<int>(0, 9)) {
		case 0: {
			const uint32 button = Button(in);
			const uint32 mods = in.ConsumeBool() ? B_CONTROL_KEY : 0;
			dvtest::AnswerNextMenu(in.ConsumeIntegralInRange<int>(-1, 2));
			last = Point(in);
			if (drag == nullptr) {
				dvtest::Press(probe, last, button, mods);
				held |= button;
			}
			break;
		}
		case 1:
		case 2:
			last = Point(in);
			if (drag != nullptr)
				drag->Move(probe, last);
			else
				dvtest::Move(probe, last);
			break;
		case 3:
			if (held != 0 && drag == nullptr) {
				const uint32 button = (held & B_PRIMARY_MOUSE_BUTTON)     ? B_PRIMARY_MOUSE_BUTTON
				                      : (held & B_SECONDARY_MOUSE_BUTTON) ? B_SECONDARY_MOUSE_BUTTON
				                                                          : B_TERTIARY_MOUSE_BUTTON;
				dvtest::Release(probe, in.ConsumeBool() ? last : Point(in), button);
				held &= ~button;
			}
			break;
		case 4:
			// Another program's drag passes over the window.
			if (drag == nullptr && held == 0) {
				switch (in.ConsumeIntegralInRange<int>(0, 2)) {
				case 0:
					drag = std::make_unique<dvtest::SyntheticDrag>(gWindow, TimeMessage(in));
					break;
				case 1:
					drag = std::make_unique<dvtest::SyntheticDrag>(
					    gWindow, in.ConsumeRandomLengthString(16));
					break;
				default:
					drag = std::make_unique<dvtest::SyntheticDrag>(gWindow, DamagedMessage(in));
					break;
				}
				drag->Enter(probe, Point(in));
			}
			break;
		case 5:
			if (drag != nullptr) {
				if (in.ConsumeBool())
					drag->Drop(probe, Point(in));
				else
					drag->Leave();
				drag.reset();
			}
			break;
		case 6: {
			// A message sent by a program, not dropped.
			BMessage m = TimeMessage(in);
			gWindow->Lock();
			probe->MessageReceived(&m);
			gWindow->Unlock();
			break;
		}
		case 7: {
			const CTime t(in.ConsumeIntegral<int32>(), in.ConsumeIntegral<int32>(),
			              in.ConsumeIntegral<int32>(), in.ConsumeIntegral<int32>());
			gWindow->Lock();
			probe->SetTime(t);
			gWindow->Unlock();
			break;
		}
		case 8:
			if (held == 0 && drag == nullptr)
				dvtest::LeaveWindow(gWindow);
			break;
		default: {
			// A program writes through the reference GetTime gives.
			gWindow->Lock();
			probe->GetTime().Second(in.ConsumeIntegral<int32>());
			probe->GetTime().Minute(in.ConsumeIntegral<int32>());
			gWindow->Unlock();
			break;
		}
		}
		dvtest::ProcessEvents();
		gWindow->Lock();
		probe->Check();
		gWindow->Unlock();
	}

	// Let go of everything, then start the next input with a new control.
	if (drag != nullptr) {
		drag->Leave();
		drag.reset();
	}
	for (uint32 b : {B_PRIMARY_MOUSE_BUTTON, B_SECONDARY_MOUSE_BUTTON, B_TERTIARY_MOUSE_BUTTON})
		if (held & b)
			dvtest::Release(probe, last, b);
	dvtest::AnswerNextMenu(-1);
	dvtest::ProcessEvents();
	gWindow->Lock();
	probe->Check();
	gWindow->RemoveChild(probe);
	delete probe;
	gWindow->Unlock();
	dvtest::ProcessEvents();
	return 0;
}
