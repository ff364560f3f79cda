/*
 * Brings up what the program's event loop needs, runs that loop and lists the windows that a quit
 * must ask. Construction goes from Qt through the input filter and the dispatcher to the
 * clipboard; destruction closes the windows first, while all of that still works. Run() and Quit()
 * meet in two flags, so a quit counts both before and during the loop.
 */
#include "Application.h"

#include "ApplicationPrivate.h"
#include "Clipboard.h"
#include "InterfaceDefsPrivate.h"
#include "LooperPrivate.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QInputEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

#include <cerrno>
#include <unistd.h>

BApplication* be_app = nullptr;

namespace {

// Keeps the pointer position, buttons and modifiers of every input event
// the application receives (see platform_internal::NoteInput).
class InputWatcher : public QObject {
public:
	bool eventFilter(QObject* watched, QEvent* e) override
	{
		platform_internal::NoteInput(watched, e);
		// False lets the event go on to its receiver; the filter only looks.
		return false;
	}
};

// QApplication keeps references to both, so they must outlive it and cannot be locals of the
// constructor.
int gArgc = 1;
char* gArgv[] = {program_invocation_short_name, nullptr};

} // namespace

struct BApplication::Data {
	std::string signature;
	// Set only when the constructor made the QApplication; one that already existed is left alone
	// at the end.
	QApplication* ownApp = nullptr;
	InputWatcher* watcher = nullptr;
	std::vector<BWindow*> windows;
	bool running = false;
	// A Quit() that came while the loop was not running; the next Run() uses it up.
	bool quitPending = false;
	bool readyToRunCalled = false;
};

struct BApplicationPrivate {
	static BApplication::Data* D(BApplication* a) { return a->fAppData; }
};

namespace platform_internal {
void NoteInput(QObject* receiver, QEvent* e)
{
	switch (e->type()) {
	case QEvent::MouseButtonPress:
	case QEvent::MouseButtonRelease:
	case QEvent::MouseButtonDblClick:
	case QEvent::MouseMove: {
		auto* m = static_cast<QMouseEvent*>(e);
		NotePointer(m->globalPosition(), MapButtons(m->buttons()));
		NoteModifiers(MapModifiers(m->modifiers()));
		break;
	}
	case QEvent::KeyPress:
	case QEvent::KeyRelease:
		NoteModifiers(MapModifiers(static_cast<QInputEvent*>(e)->modifiers()));
		break;
	case QEvent::DragMove:
	case QEvent::DragEnter:
	case QEvent::Drop: {
		auto* d = static_cast<QDropEvent*>(e);
		// Drag positions are relative to the receiving widget, so they need mapping to the screen.
		// With any other receiver only the modifiers are noted.
		if (auto* w = qobject_cast<QWidget*>(receiver))
			NotePointer(w->mapToGlobal(d->position()), MapButtons(d->buttons()));
		NoteModifiers(MapModifiers(d->modifiers()));
		break;
	}
	default:
		break;
	}
}

void AddWindow(BWindow* window)
{
	if (be_app != nullptr)
		BApplicationPrivate::D(be_app)->windows.push_back(window);
}
void RemoveWindow(BWindow* window)
{
	if (be_app == nullptr)
		return;
	auto& list = BApplicationPrivate::D(be_app)->windows;
	std::erase(list, window);
}
} // namespace platform_internal

BApplication::BApplication(const char* signature) : BLooper("application"), fAppData(new Data)
{
	fAppData->signature = signature ? signature : "";
	if (QApplication::instance() == nullptr)
		fAppData->ownApp = new QApplication(gArgc, gArgv);
	// Qt would otherwise leave exec() when the last window closes.
	QGuiApplication::setQuitOnLastWindowClosed(false);
	fAppData->watcher = new InputWatcher;
	QCoreApplication::instance()->installEventFilter(fAppData->watcher);
	platform_internal::StartDispatcher();
	be_app = this;
	if (be_clipboard == nullptr)
		be_clipboard = new BClipboard("system");
}

BApplication::~BApplication()
{
	// Windows left open go with the application.
	while (!fAppData->windows.empty()) {
		BWindow* window = fAppData->windows.back();
		// No Unlock() follows Quit(), here or in QuitRequested(): the window may be deleted by
		// then.
		window->Lock();
		window->Quit();
		// Quit() outside the event loop deletes at once; make sure.
		if (!fAppData->windows.empty() && fAppData->windows.back() == window)
			fAppData->windows.pop_back();
	}
	delete be_clipboard;
	be_clipboard = nullptr;
	platform_internal::StopDispatcher();
	if (QCoreApplication::instance() != nullptr)
		QCoreApplication::instance()->removeEventFilter(fAppData->watcher);
	delete fAppData->watcher;
	delete fAppData->ownApp;
	if (be_app == this)
		be_app = nullptr;
	delete fAppData;
}

const char* BApplication::Signature() const
{
	return fAppData->signature.c_str();
}

thread_id BApplication::Run()
{
	if (!platform_internal::IsGuiThread())
		return B_ERROR;
	if (!fAppData->readyToRunCalled) {
		fAppData->readyToRunCalled = true;
		// Holds the looper's lock and raises its hook depth, so messages delivered during
		// ReadyToRun() are deferred until it ends.
		platform_internal::HookScope scope(this);
		ReadyToRun();
	}
	// ReadyToRun() runs with `running` still false, so a Quit() in it lands here and the loop is
	// not entered. Clearing the flag lets a later Run() start normally.
	if (fAppData->quitPending) {
		fAppData->quitPending = false;
		return thread_id(gettid());
	}
	fAppData->running = true;
	QCoreApplication::exec();
	fAppData->running = false;
	fAppData->quitPending = false;
	return thread_id(gettid());
}

void BApplication::Quit()
{
	if (!platform_internal::IsGuiThread()) {
		// The main thread needs this lock to go on, so every hold of the calling thread goes
		// first. The token, unlike a pointer, finds nothing if the application is deleted before
		// the call runs.
		platform_internal::UnlockFully(this);
		const uint64 token = platform_internal::TokenOf(this);
		platform_internal::PostToMain([token] {
			if (auto* app = dynamic_cast<BApplication*>(platform_internal::LooperForToken(token)))
				app->Quit();
		});
		return;
	}
	// QCoreApplication::exit() has no effect before exec(), hence the flag.
	if (fAppData->running)
		QCoreApplication::exit(0);
	else
		fAppData->quitPending = true;
}

bool BApplication::QuitRequested()
{
	// A copy, since the list may change as windows quit.
	const std::vector<BWindow*> windows = fAppData->windows;
	for (BWindow* window : windows) {
		// A window may have gone while an earlier one quit.
		if (std::find(fAppData->windows.begin(), fAppData->windows.end(), window) ==
		    fAppData->windows.end())
			continue;
		window->Lock();
		// A refusal stops the round without undoing it: if the second of three windows refuses,
		// the first has already quit and the third is not asked.
		if (!window->QuitRequested()) {
			window->Unlock();
			return false;
		}
		window->Quit();
	}
	return true;
}

void BApplication::ReadyToRun() {}

int32 BApplication::CountWindows() const
{
	return int32(fAppData->windows.size());
}

BWindow* BApplication::WindowAt(int32 index) const
{
	if (index < 0 || size_t(index) >= fAppData->windows.size())
		return nullptr;
	return fAppData->windows[size_t(index)];
}
