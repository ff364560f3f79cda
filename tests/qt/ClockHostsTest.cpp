// One table of presses, drags and keys through every host of the clock:
// the control in a window of its own (as clockdemo shows it), the widget
// with either face, and the Qt Quick item. Each must end at the same time
// and tell the same number of the user's edits, none during a drag.
#include "DvTest.h"

#include <CClockControl.h>
#include <ClockModel.h>
#include <DorvaneClockWidget.h>
#include <Window.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using dvclock::Finger;

namespace {

std::string Text(const QTime& t)
{
	return t.toString(QStringLiteral("HH:mm:ss")).toStdString();
}

// The point of a face of radius `r` centred at `centre`, `angle` degrees
// clockwise from 12 and `distance` parts of r out.
QPointF Along(QPointF centre, double r, double angle, double distance)
{
	const double a = angle * M_PI / 180;
	return centre + QPointF(std::sin(a), -std::cos(a)) * (distance * r);
}

// A host of the clock as the table drives it. Angles are degrees clockwise
// from 12; a press is aimed at the middle of a finger's zone on the host's
// own face, a move at a point well on the face.
class Host {
public:
	virtual ~Host() = default;
	virtual void Show(const QTime& t) = 0; // as the program sets it
	virtual QTime Time() = 0;
	virtual int Edits() = 0; // the user's edits told so far
	virtual void Press(double angle, Finger finger) = 0;
	virtual void Move(double angle) = 0;
	virtual void Release(double angle) = 0;
	virtual void Key(int key, Qt::KeyboardModifiers mods) = 0;
};

uint32 ToPlatform(Qt::KeyboardModifiers mods)
{
	uint32 out = 0;
	if (mods & Qt::ShiftModifier)
		out |= B_SHIFT_KEY;
	if (mods & Qt::ControlModifier)
		out |= B_CONTROL_KEY;
	return out;
}

// The control tells through SetTime, its one way of telling; it calls it
// on every release, also of a finger that ends where it began, where the
// Qt hosts, which tell changes, say nothing. Counted here are the calls
// that change the time told last.
class CountingClock : public CClockControl {
public:
	CountingClock() : CClockControl(BPoint(10, 10), "clock", nullptr, 0) {}
	void SetTime(const CTime& t) override
	{
		if (!fQuiet && t != fTold)
			edits++;
		fTold = t;
		CClockControl::SetTime(t);
	}
	void Show(const CTime& t)
	{
		fQuiet = true;
		SetTime(t);
		fQuiet = false;
	}
	int edits = 0;

private:
	bool fQuiet = false;
	CTime fTold;
};

class ControlHost : public Host {
public:
	ControlHost()
	    : fWindow(
	          new BWindow(BRect(100, 100, 202, 202), "hosts", B_TITLED_WINDOW, B_NOT_RESIZABLE)),
	      fClock(new CountingClock)
	{
		fWindow->AddChild(fClock);
		fWindow->Show();
		dvtest::ProcessEvents();
		fWindow->Lock();
		fClock->MakeFocus(true);
		fWindow->Unlock();
	}
	~ControlHost() override
	{
		fWindow->Lock();
		fWindow->Quit();
		dvtest::ProcessEvents();
	}
	void Show(const QTime& t) override
	{
		fWindow->Lock();
		fClock->Show(CTime(0, t.hour(), t.minute(), t.second()));
		fWindow->Unlock();
	}
	QTime Time() override
	{
		fWindow->Lock();
		const CTime t = fClock->GetTime();
		fWindow->Unlock();
		return QTime(int(t.Hour()), int(t.Minute()), int(t.Second()));
	}
	int Edits() override { return fClock->edits; }
	void Press(double angle, Finger finger) override
	{
		dvtest::Press(fClock, At(angle, dvclock::ZoneMiddle(dvclock::kBitmapFace, finger)));
	}
	void Move(double angle) override { dvtest::Move(fClock, At(angle, 0.8)); }
	void Release(double angle) override { dvtest::Release(fClock, At(angle, 0.8)); }
	void Key(int key, Qt::KeyboardModifiers mods) override
	{
		dvtest::Key(fWindow, key, ToPlatform(mods));
	}

private:
	static BPoint At(double angle, double distance)
	{
		const QPointF p = Along(QPointF(41, 41), dvclock::kBitmapRadius, angle, distance);
		return BPoint(float(p.x()), float(p.y()));
	}
	BWindow* fWindow;
	CountingClock* fClock; // owned by the window
};

class WidgetHost : public Host {
public:
	explicit WidgetHost(DorvaneClockWidget::FaceStyle style)
	    : fClock(new DorvaneClockWidget), fEdited(fClock.get(), &DorvaneClockWidget::timeEdited)
	{
		fClock->setFaceStyle(style);
		if (style == DorvaneClockWidget::Vector)
			fClock->resize(200, 200);
		fClock->show();
		EXPECT_TRUE(QTest::qWaitForWindowExposed(fClock.get()));
		fClock->setFocus(Qt::OtherFocusReason);
	}
	void Show(const QTime& t) override { fClock->setTime(t); }
	QTime Time() override { return fClock->time(); }
	int Edits() override { return int(fEdited.count()); }
	void Press(double angle, Finger finger) override
	{
		const bool vector = fClock->faceStyle() == DorvaneClockWidget::Vector;
		const double distance =
		    dvclock::ZoneMiddle(vector ? dvclock::kVectorFace : dvclock::kBitmapFace, finger);
		QTest::mousePress(fClock.get(), Qt::LeftButton, {}, At(angle, distance));
	}
	void Move(double angle) override { QTest::mouseMove(fClock.get(), At(angle, 0.8)); }
	void Release(double angle) override
	{
		QTest::mouseRelease(fClock.get(), Qt::LeftButton, {}, At(angle, 0.8));
	}
	void Key(int key, Qt::KeyboardModifiers mods) override
	{
		QTest::keyClick(fClock.get(), Qt::Key(key), mods);
	}

private:
	QPoint At(double angle, double distance) const
	{
		if (fClock->faceStyle() == DorvaneClockWidget::Vector)
			return Along(QPointF(100, 100), 100 * 0.92, angle, distance).toPoint();
		// The bitmap face lies at the widget's top left, its centre at 41.
		return Along(QPointF(41, 41), dvclock::kBitmapRadius, angle, distance).toPoint();
	}
	std::unique_ptr<DorvaneClockWidget> fClock;
	QSignalSpy fEdited;
};

class QuickHost : public Host {
public:
	QuickHost()
	{
		QQmlComponent component(&fEngine);
		component.setData("import QtQuick\nimport QtQuick.Window\nimport Dorvane\n"
		                  "Window { width: 200; height: 200; visible: true\n"
		                  "  Clock { objectName: 'clock'; anchors.fill: parent }\n}\n",
		                  QUrl(QStringLiteral("file:///hosts.qml")));
		fRoot.reset(component.create());
		if (fRoot == nullptr) {
			ADD_FAILURE() << component.errorString().toStdString();
			return;
		}
		fWindow = qobject_cast<QQuickWindow*>(fRoot.get());
		fClock = fWindow->findChild<QQuickItem*>(QStringLiteral("clock"));
		fEdited = std::make_unique<QSignalSpy>(fClock, SIGNAL(edited()));
		EXPECT_TRUE(QTest::qWaitForWindowExposed(fWindow));
		fClock->forceActiveFocus();
	}
	void Show(const QTime& t) override
	{
		fClock->setProperty("hours", t.hour());
		fClock->setProperty("minutes", t.minute());
		fClock->setProperty("seconds", t.second());
	}
	QTime Time() override
	{
		return QTime(fClock->property("hours").toInt(), fClock->property("minutes").toInt(),
		             fClock->property("seconds").toInt());
	}
	int Edits() override { return int(fEdited->count()); }
	void Press(double angle, Finger finger) override
	{
		QTest::mousePress(fWindow, Qt::LeftButton, {},
		                  At(angle, dvclock::ZoneMiddle(dvclock::kVectorFace, finger)));
	}
	void Move(double angle) override { QTest::mouseMove(fWindow, At(angle, 0.8)); }
	void Release(double angle) override
	{
		QTest::mouseRelease(fWindow, Qt::LeftButton, {}, At(angle, 0.8));
	}
	void Key(int key, Qt::KeyboardModifiers mods) override
	{
		QTest::keyClick(fWindow, Qt::Key(key), mods);
	}

private:
	static QPoint At(double angle, double distance)
	{
		return Along(QPointF(100, 100), 100 * 0.92, angle, distance).toPoint();
	}
	QQmlEngine fEngine;
	std::unique_ptr<QObject> fRoot;
	QQuickWindow* fWindow = nullptr;
	QQuickItem* fClock = nullptr;
	std::unique_ptr<QSignalSpy> fEdited;
};

// One step of a row: a press on a finger, a move, a release, or a key.
struct Step {
	enum Kind { Press, Move, Release, Key } kind;
	double angle = 0;
	Finger finger = Finger::None;
	int key = 0;
	Qt::KeyboardModifiers mods = {};
};

// The angle at which every host points at dial position `p`: halfway into
// the mark's span, clear of the edges where the hosts' rounding of a
// pointer to whole pixels could tip it.
constexpr double Mark(int p)
{
	return p * 6 - 3;
}

Step PressAt(int position, Finger finger)
{
	return {Step::Press, Mark(position), finger};
}
// Just right of 12: a press left of it points at 59, which reaches no
// finger at 0 (positions do not wrap), and whole pixels near the centre
// can tip a press at the mark's middle over.
Step PressRightOf12(Finger finger)
{
	return {Step::Press, 2, finger};
}
Step MoveTo(double angle)
{
	return {Step::Move, angle};
}
Step ReleaseAt(double angle)
{
	return {Step::Release, angle};
}
Step KeyOf(int key, Qt::KeyboardModifiers mods = {})
{
	return {Step::Key, 0, Finger::None, key, mods};
}

struct Row {
	const char* name;
	QTime from;
	std::vector<Step> steps;
	QTime want;
	int edits;
};

const Row kRows[] = {
    {"the minute finger",
     QTime(10, 10, 30),
     {PressAt(10, Finger::Minute), MoveTo(Mark(18)), MoveTo(Mark(25)), ReleaseAt(Mark(25))},
     QTime(10, 25, 30),
     1},
    {"the second finger",
     QTime(10, 10, 30),
     {PressAt(30, Finger::Second), MoveTo(Mark(45)), ReleaseAt(Mark(45))},
     QTime(10, 10, 45),
     1},
    {"the hour finger at 89 degrees points at 3",
     QTime(14, 0, 0),
     {PressAt(10, Finger::Hour), MoveTo(89), ReleaseAt(89)},
     QTime(15, 0, 0),
     1},
    {"the hour finger at 83 degrees still at 2",
     QTime(14, 0, 0),
     {PressAt(10, Finger::Hour), MoveTo(Mark(22)), MoveTo(83), ReleaseAt(83)},
     QTime(14, 0, 0),
     0},
    {"together at 12:00, the hour nearest the centre",
     QTime(12, 0, 0),
     {PressRightOf12(Finger::Hour), MoveTo(Mark(15)), ReleaseAt(Mark(15))},
     QTime(15, 0, 0),
     1},
    {"together at 12:00, the minute in the middle",
     QTime(12, 0, 0),
     {PressRightOf12(Finger::Minute), MoveTo(Mark(15)), ReleaseAt(Mark(15))},
     QTime(12, 15, 0),
     1},
    {"together at 12:00, the second outermost",
     QTime(12, 0, 0),
     {PressRightOf12(Finger::Second), MoveTo(Mark(15)), ReleaseAt(Mark(15))},
     QTime(12, 0, 15),
     1},
    {"Esc gives the finger back",
     QTime(10, 10, 30),
     {PressAt(10, Finger::Minute), MoveTo(Mark(20)), KeyOf(Qt::Key_Escape), MoveTo(Mark(40)),
      ReleaseAt(Mark(40))},
     QTime(10, 10, 30),
     0},
    {"Up, a minute", QTime(10, 10, 30), {KeyOf(Qt::Key_Up)}, QTime(10, 11, 30), 1},
    {"Left, a minute less", QTime(10, 10, 30), {KeyOf(Qt::Key_Left)}, QTime(10, 9, 30), 1},
    {"Shift+Right, an hour",
     QTime(10, 10, 30),
     {KeyOf(Qt::Key_Right, Qt::ShiftModifier)},
     QTime(11, 10, 30),
     1},
    {"Ctrl+Down, a second less",
     QTime(10, 10, 30),
     {KeyOf(Qt::Key_Down, Qt::ControlModifier)},
     QTime(10, 10, 29),
     1},
    {"Ctrl+Shift+Up, a second",
     QTime(10, 10, 30),
     {KeyOf(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier)},
     QTime(10, 10, 31),
     1},
    {"Page Up, five minutes", QTime(10, 10, 30), {KeyOf(Qt::Key_PageUp)}, QTime(10, 15, 30), 1},
    {"Shift+Page Up, five minutes",
     QTime(10, 10, 30),
     {KeyOf(Qt::Key_PageUp, Qt::ShiftModifier)},
     QTime(10, 15, 30),
     1},
    {"Ctrl+Page Down, five minutes less",
     QTime(10, 10, 30),
     {KeyOf(Qt::Key_PageDown, Qt::ControlModifier)},
     QTime(10, 5, 30),
     1},
    {"round midnight", QTime(23, 59, 30), {KeyOf(Qt::Key_Up)}, QTime(0, 0, 30), 1},
    {"round midnight backwards",
     QTime(0, 0, 0),
     {KeyOf(Qt::Key_Left, Qt::ControlModifier)},
     QTime(23, 59, 59),
     1},
};

struct HostKind {
	const char* name;
	std::function<std::unique_ptr<Host>()> make;
};

const HostKind kHosts[] = {
    {"the control", [] { return std::make_unique<ControlHost>(); }},
    {"the bitmap widget", [] { return std::make_unique<WidgetHost>(DorvaneClockWidget::Bitmap); }},
    {"the vector widget", [] { return std::make_unique<WidgetHost>(DorvaneClockWidget::Vector); }},
    {"the Qt Quick clock", [] { return std::make_unique<QuickHost>(); }},
};

TEST(ClockHosts, OneTableOfPressesDragsAndKeysGivesTheSameTimesAndEdits)
{
	for (const HostKind& kind : kHosts) {
		SCOPED_TRACE(kind.name);
		std::unique_ptr<Host> host = kind.make();
		for (const Row& row : kRows) {
			SCOPED_TRACE(row.name);
			host->Show(row.from);
			ASSERT_EQ(Text(host->Time()), Text(row.from));
			const int before = host->Edits();
			bool held = false;
			for (const Step& step : row.steps) {
				switch (step.kind) {
				case Step::Press:
					host->Press(step.angle, step.finger);
					held = true;
					break;
				case Step::Move:
					host->Move(step.angle);
					break;
				case Step::Release:
					host->Release(step.angle);
					held = false;
					break;
				case Step::Key:
					host->Key(step.key, step.mods);
					break;
				}
				if (held) {
					EXPECT_EQ(host->Edits(), before) << "told during the drag";
				}
			}
			EXPECT_EQ(Text(host->Time()), Text(row.want));
			EXPECT_EQ(host->Edits() - before, row.edits);
		}
	}
}

} // namespace
