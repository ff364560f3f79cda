/*
 * Drives windows as a user would and reads back what they drew. Pointer calls update one
 * process-wide set of held buttons, turn a view's point into a window point and go in through the
 * toolkit's input entry; keys, leaving and simulated drags are sent straight to the window's
 * widget. These calls then run the event loop, so their effects can be checked on return. A filter
 * on the application, installed by the first event run or menu call, records each menu as it shows
 * and answers it, so an answer must be set before the input that opens the menu.
 */
#include "DvTest.h"

#include "DragDropPrivate.h"
#include "DragRecorder.h"
#include "WindowSurfacePrivate.h"
#include "WindowWidgetPrivate.h"

#include <View.h>
#include <Window.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <cstdio>

// The toolkit's entry for input from the windowing system, the one its
// own test library uses; declared here as the toolkit defines it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

namespace dvtest {

namespace {

// Held buttons outlive a test: one pressed and never released is still reported by the next test's
// moves and simulated drags.
uint32 gHeld = 0;
int gTimestamp = 0;

Qt::MouseButtons ToQt(uint32 buttons)
{
	Qt::MouseButtons b;
	if (buttons & B_PRIMARY_MOUSE_BUTTON)
		b |= Qt::LeftButton;
	if (buttons & B_SECONDARY_MOUSE_BUTTON)
		b |= Qt::RightButton;
	if (buttons & B_TERTIARY_MOUSE_BUTTON)
		b |= Qt::MiddleButton;
	return b;
}

// An event names one button, so a mask of several gives the first match in the order below, while
// gHeld takes them all. A move passes 0 and gets NoButton.
Qt::MouseButton OneButton(uint32 button)
{
	if (button & B_PRIMARY_MOUSE_BUTTON)
		return Qt::LeftButton;
	if (button & B_SECONDARY_MOUSE_BUTTON)
		return Qt::RightButton;
	if (button & B_TERTIARY_MOUSE_BUTTON)
		return Qt::MiddleButton;
	return Qt::NoButton;
}

// The command key is Alt here and the option key Meta; Control stays Control.
Qt::KeyboardModifiers ToQtMods(uint32 mods)
{
	Qt::KeyboardModifiers m;
	if (mods & B_SHIFT_KEY)
		m |= Qt::ShiftModifier;
	if (mods & B_CONTROL_KEY)
		m |= Qt::ControlModifier;
	if (mods & B_COMMAND_KEY)
		m |= Qt::AltModifier;
	if (mods & B_OPTION_KEY)
		m |= Qt::MetaModifier;
	return m;
}

// Adds the frame origin of the view and of each parent: (5, 5) in a view at (10, 20) whose parent
// is at (0, 30) becomes (15, 55). With a null view the point is returned as it is, already in
// window coordinates.
QPointF InWindow(BView* view, BPoint where)
{
	QPointF p(where.x, where.y);
	for (BView* v = view; v != nullptr; v = v->Parent())
		p += QPointF(v->Frame().left, v->Frame().top);
	return p;
}

QWindow* HandleOf(BWindow* window)
{
	QWidget* widget = platform_internal::WidgetOf(window);
	if (widget == nullptr)
		return nullptr;
	widget->winId(); // makes the native window if need be
	return widget->windowHandle();
}

// The common path of Press, Move and Release, which change gHeld first: the state sent is the one
// after the event, with a pressed button in it and a released one gone.
void Send(BView* view, BPoint where, QEvent::Type type, uint32 button, uint32 mods)
{
	if (view == nullptr)
		return; // only the set of held buttons changes
	BWindow* window = view->Window();
	if (window == nullptr) {
		fprintf(stderr, "dvtest: pointer event for a view in no window\n");
		return;
	}
	QWindow* handle = HandleOf(window);
	if (handle == nullptr)
		return;
	const QPointF local = InWindow(view, where);
	const QPointF global = handle->mapToGlobal(local);
	// Far apart in time, so that no two presses make a double click. A long
	// run (a fuzzer's millions of events) starts again from 0 rather than
	// overflow.
	gTimestamp = gTimestamp > INT32_MAX - 1000 ? 0 : gTimestamp + 1000;
	qt_handleMouseEvent(handle, local, global, ToQt(gHeld), OneButton(button), type, ToQtMods(mods),
	                    gTimestamp);
	ProcessEvents();
}

// Answers every menu that opens.
class MenuAnswerer : public QObject {
public:
	int answer = -1;
	std::function<void()> during;
	MenuSeen seen;

	bool eventFilter(QObject* watched, QEvent* e) override
	{
		if (e->type() != QEvent::Show)
			return false;
		auto* menu = qobject_cast<QMenu*>(watched);
		if (menu == nullptr)
			return false;
		// The count runs on for the whole process; the other fields describe the latest menu
		// alone.
		seen.count++;
		seen.where = BPoint(float(menu->pos().x()), float(menu->pos().y()));
		seen.labels.clear();
		seen.marked.clear();
		seen.radio = false;
		seen.closedByTest = false;
		for (QAction* a : menu->actions()) {
			seen.labels.push_back(a->text().toStdString());
			seen.marked.push_back(a->isChecked());
			if (a->actionGroup() != nullptr && a->actionGroup()->isExclusive())
				seen.radio = true;
		}
		// The answer and the action are used up here, so a second menu opening later, even from
		// within the action, is closed unless a new answer is set.
		const int index = answer;
		answer = -1;
		std::function<void()> action = std::move(during);
		during = nullptr;
		QPointer<QMenu> guard(menu);
		// The menu is still being shown at this point, so the answer waits for the event loop.
		// With the menu as the timer's context, nothing runs if the menu is deleted first.
		QTimer::singleShot(0, menu, [this, guard, index, action] {
			if (action)
				action();
			// The action may have closed or deleted the menu, which leaves nothing to answer.
			if (!guard || !guard->isVisible())
				return;
			if (index == kLeaveMenuOpen) {
				QTimer::singleShot(2000, guard, [this, guard] {
					if (guard && guard->isVisible()) {
						seen.closedByTest = true;
						guard->close();
					}
				});
				return;
			}
			const QList<QAction*> actions = guard->actions();
			// The index counts all the menu's actions, separators among them. One outside the
			// list, such as -1, closes the menu without a choice.
			if (index >= 0 && index < actions.size()) {
				// Chosen as from the keyboard: the item is made current, then Return triggers it.
				guard->setActiveAction(actions[index]);
				QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
				QCoreApplication::sendEvent(guard, &press);
			} else {
				guard->close();
			}
		});
		return false;
	}
};

// Made on first use, which must come after the application object exists, since the filter is
// installed on it.
MenuAnswerer* Answerer()
{
	static MenuAnswerer* answerer = [] {
		auto* a = new MenuAnswerer;
		qApp->installEventFilter(a);
		return a;
	}();
	return answerer;
}

} // namespace

void ProcessEvents()
{
	Answerer();
	// Work queued by work: a few rounds drain chains of posted events.
	for (int round = 0; round < 8; round++) {
		QCoreApplication::sendPostedEvents();
		QCoreApplication::processEvents(QEventLoop::AllEvents);
	}
}

void Press(BView* view, BPoint where, uint32 button, uint32 mods)
{
	gHeld |= button;
	Send(view, where, QEvent::MouseButtonPress, button, mods);
}

void Move(BView* view, BPoint where, uint32 mods)
{
	Send(view, where, QEvent::MouseMove, 0, mods);
}

void Release(BView* view, BPoint where, uint32 button, uint32 mods)
{
	gHeld &= ~button;
	Send(view, where, QEvent::MouseButtonRelease, button, mods);
}

void Click(BView* view, BPoint where, uint32 button, uint32 mods)
{
	Press(view, where, button, mods);
	Release(view, where, button, mods);
}

void LeaveWindow(BWindow* window)
{
	QWindow* handle = HandleOf(window);
	if (handle == nullptr)
		return;
	QEvent leave(QEvent::Leave);
	QCoreApplication::sendEvent(platform_internal::WidgetOf(window), &leave);
	ProcessEvents();
}

// Goes through the widget's own close handling, so the window may refuse. If it agrees, `window`
// may be gone on return.
void CloseWindow(BWindow* window)
{
	if (QWidget* widget = platform_internal::WidgetOf(window))
		widget->close();
	ProcessEvents();
}

rgb_color WindowPixel(BWindow* window, int x, int y)
{
	const QImage& store = platform_internal::BackingStore(window);
	// A point outside the store gives all zeros; the zero alpha tells it from opaque black.
	if (!store.valid(x, y))
		return rgb_color{0, 0, 0, 0};
	const QRgb p = store.pixel(x, y);
	return rgb_color{uint8(qRed(p)), uint8(qGreen(p)), uint8(qBlue(p)), uint8(qAlpha(p))};
}

rgb_color Pixel(BView* view, BPoint where)
{
	BWindow* window = view->Window();
	if (window == nullptr)
		return rgb_color{0, 0, 0, 0};
	const qreal dpr = platform_internal::BackingStore(window).devicePixelRatio();
	// The store is in device pixels: at a ratio of 1.5, x = 7 becomes 10.5 and reads pixel 10.
	// Rounding down keeps -0.5 outside the store, where a plain cast would make it pixel 0.
	const QPointF p = InWindow(view, where) * dpr;
	return WindowPixel(window, int(std::floor(p.x())), int(std::floor(p.y())));
}

QImage Snapshot(BWindow* window)
{
	return platform_internal::BackingStore(window).copy();
}

std::string ToString(rgb_color c)
{
	return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

void AnswerNextMenu(int index)
{
	Answerer()->answer = index;
}

void DuringNextMenu(std::function<void()> action)
{
	Answerer()->during = std::move(action);
}

void Key(BWindow* window, int qtKey, uint32 mods, const std::string& text)
{
	QWidget* widget = platform_internal::WidgetOf(window);
	if (widget == nullptr)
		return;
	const QString typed = QString::fromStdString(text);
	// Handling the press may delete the widget, so the release goes out only if it is still there.
	QPointer<QWidget> guard(widget);
	QKeyEvent press(QEvent::KeyPress, qtKey, ToQtMods(mods), typed);
	QCoreApplication::sendEvent(widget, &press);
	ProcessEvents();
	if (!guard)
		return; // the key closed the window
	QKeyEvent release(QEvent::KeyRelease, qtKey, ToQtMods(mods), typed);
	QCoreApplication::sendEvent(widget, &release);
	ProcessEvents();
}

std::string ClipboardText()
{
	return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboardText(const std::string& text)
{
	QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

MenuSeen LastMenu()
{
	return Answerer()->seen;
}

int DragCount()
{
	return LastDrag().count;
}

// Null when no drag has started or the recorded bytes do not unflatten; `rect` is then left
// untouched.
std::unique_ptr<BMessage> LastDraggedMessage(BRect* rect)
{
	const RecordedDrag last = LastDrag();
	if (last.count == 0)
		return nullptr;
	const platform_internal::DragRecord& drag = last.drag;
	auto message = std::make_unique<BMessage>();
	if (message->Unflatten(drag.flattened.data(), ssize_t(drag.flattened.size())) != B_OK)
		return nullptr;
	if (rect != nullptr)
		*rect = drag.rect;
	return message;
}

SyntheticDrag::SyntheticDrag(BWindow* window, const BMessage& message)
    : fWindow(window), fData(platform_internal::MimeDataForMessage(message)),
      fActions(Qt::CopyAction | Qt::MoveAction)
{
}

SyntheticDrag::SyntheticDrag(BWindow* window, const std::string& text)
    : fWindow(window), fData(new QMimeData), fActions(Qt::CopyAction | Qt::MoveAction)
{
	fData->setText(QString::fromStdString(text));
}

SyntheticDrag::SyntheticDrag(BWindow* window, QMimeData* data)
    : fWindow(window), fData(data), fActions(Qt::CopyAction | Qt::MoveAction)
{
}

void SyntheticDrag::AllowMoveOnly()
{
	fActions = Qt::MoveAction;
}

// Before the first Drop() the stored action is 0, Qt's IgnoreAction, so the answer is "ignore". An
// action other than copy or move reads the same.
std::string SyntheticDrag::DropResult() const
{
	switch (Qt::DropAction(fDropAction)) {
	case Qt::CopyAction:
		return "copy";
	case Qt::MoveAction:
		return "move";
	default:
		return "ignore";
	}
}

// The drag owns its data whichever constructor made it, so data passed in must not be deleted by
// the caller.
SyntheticDrag::~SyntheticDrag()
{
	delete fData;
}

bool SyntheticDrag::Enter(BView* view, BPoint where)
{
	QDragEnterEvent e(InWindow(view, where).toPoint(), Qt::DropActions(fActions), fData,
	                  ToQt(gHeld), Qt::NoModifier);
	QCoreApplication::sendEvent(platform_internal::WidgetOf(fWindow), &e);
	ProcessEvents();
	return e.isAccepted();
}

bool SyntheticDrag::Move(BView* view, BPoint where)
{
	QDragMoveEvent e(InWindow(view, where).toPoint(), Qt::DropActions(fActions), fData, ToQt(gHeld),
	                 Qt::NoModifier);
	QCoreApplication::sendEvent(platform_internal::WidgetOf(fWindow), &e);
	ProcessEvents();
	return e.isAccepted();
}

void SyntheticDrag::Leave()
{
	QDragLeaveEvent e;
	QCoreApplication::sendEvent(platform_internal::WidgetOf(fWindow), &e);
	ProcessEvents();
}

bool SyntheticDrag::Drop(BView* view, BPoint where)
{
	QDropEvent e(InWindow(view, where), Qt::DropActions(fActions), fData, ToQt(gHeld),
	             Qt::NoModifier);
	QCoreApplication::sendEvent(platform_internal::WidgetOf(fWindow), &e);
	ProcessEvents();
	// A refused drop counts as ignored whatever action the event carries, so DropResult() and the
	// returned value agree.
	fDropAction = e.isAccepted() ? int(e.dropAction()) : int(Qt::IgnoreAction);
	return fDropAction != int(Qt::IgnoreAction);
}

} // namespace dvtest
