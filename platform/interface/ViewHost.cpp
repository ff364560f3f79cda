#include "ViewHost.h"

#include "ApplicationPrivate.h"
#include "LooperPrivate.h"
#include "ViewHostPrivate.h"
#include "Window.h"
#include "WindowPrivate.h"
#include "WindowSurfacePrivate.h"
#include "WindowWidgetPrivate.h"

#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace platform_internal {

namespace {

// Set by a host for the one window it is constructing (main thread).
QWidget* gHostWidget = nullptr;

} // namespace

QWidget* TakeHostWidget()
{
	return std::exchange(gHostWidget, nullptr);
}

} // namespace platform_internal

struct BViewHost::Data {
	QWidget* widget = nullptr;
	BWindow* window = nullptr;
};

BViewHost::BViewHost(QWidget* widget, const char* name) : fHostData(new Data)
{
	fHostData->widget = widget;
	widget->setMouseTracking(true);
	widget->setAcceptDrops(true);
	platform_internal::StartDispatcher();
	const QRect g = widget->geometry();
	platform_internal::gHostWidget = widget;
	fHostData->window =
	    new BWindow(BRect(float(g.x()), float(g.y()), float(g.right()), float(g.bottom())), name,
	                B_BORDERED_WINDOW, B_NOT_MOVABLE | B_NOT_CLOSABLE);
	platform_internal::gHostWidget = nullptr;
	fHostData->window->Show();
}

BViewHost::~BViewHost()
{
	BWindow* window = fHostData->window;
	// The widget may go before a deferred deletion of the window runs.
	window->Lock();
	platform_internal::ForgetHostWidget(window);
	window->Quit();
	platform_internal::StopDispatcher();
	delete fHostData;
}

BWindow* BViewHost::Window() const
{
	return fHostData->window;
}

bool BViewHost::Event(QEvent* event)
{
	if (event->type() == QEvent::Close)
		return false; // the widget's, not the window's
	if (event->type() == QEvent::KeyPress) {
		// Tab moves between the program's widgets, not inside the host.
		const auto* key = static_cast<QKeyEvent*>(event);
		if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
		    (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0)
			return false;
	}
	platform_internal::NoteInput(fHostData->widget, event);
	BWindow* window = fHostData->window;
	if ((event->type() == QEvent::Paint || event->type() == QEvent::Resize) &&
	    platform_internal::LooperHookDepth(window) == 0) {
		// The program's layout sizes the widget and its screen gives the
		// pixel ratio: the store follows both and the views draw into it
		// before it is shown, so the widget is never shown blank.
		platform_internal::HookScope scope(window);
		platform_internal::EnsureStore(window);
		platform_internal::RunUpdates(window);
	}
	const bool handled = platform_internal::WindowEvent(window, fHostData->widget, event);
	return handled;
}
