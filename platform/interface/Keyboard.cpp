// The keyboard: the focus view of a window, Tab navigation between
// navigable views, and key presses turned into KeyDown() calls. The focus
// part of the window's data is written here alone.
#include "AppDefs.h"
#include "InterfaceDefs.h"
#include "InterfaceDefsPrivate.h"
#include "KeyboardPrivate.h"
#include "LooperPrivate.h"
#include "Message.h"
#include "View.h"
#include "Window.h"
#include "WindowPrivate.h"

#include <QKeyEvent>

#include <functional>

namespace platform_internal {

namespace {

void SetFocus(BWindow* window, BView* view)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->focus.view == view)
		return;
	BView* old = d->focus.view;
	// The new focus is stored before either view is invalidated, so a redraw finds IsFocus()
	// already up to date. A null view leaves the window without focus.
	d->focus.view = view;
	if (old != nullptr)
		old->Invalidate();
	if (view != nullptr)
		view->Invalidate();
}

bool Navigable(const BView* view)
{
	// A hidden ancestor rules the view out just as its own hidden state does.
	for (const BView* v = view; v != nullptr; v = v->Parent())
		if (v->IsHidden())
			return false;
	return (view->Flags() & B_NAVIGABLE) != 0;
}

// The navigable views of a window in the order of the view tree.
std::vector<BView*> NavigationOrder(BWindow* window)
{
	std::vector<BView*> order;
	// Visits a parent before its children. It is a std::function because the lambda has to call
	// itself by name.
	std::function<void(BView*)> walk = [&](BView* view) {
		if (Navigable(view))
			order.push_back(view);
		for (int32 i = 0; BView* child = view->ChildAt(i); i++)
			walk(child);
	};
	for (int32 i = 0; BView* view = window->ChildAt(i); i++)
		walk(view);
	return order;
}

// Moves the focus to the next (or previous) navigable view; false when the
// window has none.
bool Navigate(BWindow* window, bool forward)
{
	const std::vector<BView*> order = NavigationOrder(window);
	if (order.empty())
		return false;
	BView* focus = BWindowPrivate::D(window)->focus.view;
	// Used when the focus is unset or not navigable: forward starts at the first view, backward at
	// the last.
	size_t next = forward ? 0 : order.size() - 1;
	for (size_t i = 0; i < order.size(); i++) {
		if (order[i] != focus)
			continue;
		// Wraps at both ends. With three views, going back from index 0 gives (0 + 3 - 1) % 3 = 2;
		// adding the size first keeps the unsigned value from wrapping below zero.
		next = forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
		break;
	}
	order[next]->MakeFocus(true);
	return true;
}

} // namespace

// Fills in the KeyDown() bytes for a key press, and a key code that stays 0 except for function
// keys. False means there is nothing to deliver; on true, bytes holds at least one byte, which
// DispatchKey() relies on.
bool TranslateKey(const QKeyEvent* e, std::string* bytes, int32* key)
{
	*key = 0;
	bytes->clear();
	const auto function = [&](int32 code) {
		bytes->assign(1, char(B_FUNCTION_KEY));
		*key = code;
		return true;
	};
	const auto one = [&](uint8 byte) {
		bytes->assign(1, char(byte));
		return true;
	};
	const int k = e->key();
	// Both sets of codes run consecutively, so F5 gives 0x02 + 4 = 0x06.
	if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
		return function(B_F1_KEY + (k - Qt::Key_F1));
	// Named keys are settled before the event's text is looked at, since keys such as Escape carry
	// control characters that the text check below would reject.
	switch (k) {
	case Qt::Key_Left:
		return one(B_LEFT_ARROW);
	case Qt::Key_Right:
		return one(B_RIGHT_ARROW);
	case Qt::Key_Up:
		return one(B_UP_ARROW);
	case Qt::Key_Down:
		return one(B_DOWN_ARROW);
	case Qt::Key_PageUp:
		return one(B_PAGE_UP);
	case Qt::Key_PageDown:
		return one(B_PAGE_DOWN);
	case Qt::Key_Home:
		return one(B_HOME);
	case Qt::Key_End:
		return one(B_END);
	case Qt::Key_Insert:
		return one(B_INSERT);
	case Qt::Key_Delete:
		return one(B_DELETE);
	case Qt::Key_Backspace:
		return one(B_BACKSPACE);
	case Qt::Key_Tab:
	case Qt::Key_Backtab:
		return one(B_TAB);
	case Qt::Key_Return:
	case Qt::Key_Enter:
		return one(B_ENTER);
	case Qt::Key_Escape:
		return one(B_ESCAPE);
	case Qt::Key_Print:
		return function(B_PRINT_KEY);
	case Qt::Key_ScrollLock:
		return function(B_SCROLL_KEY);
	case Qt::Key_Pause:
		return function(B_PAUSE_KEY);
	case Qt::Key_Menu:
		return function(B_CONTEXT_MENU_KEY);
	default:
		break;
	}
	// With Ctrl the toolkit gives a control character: give the letter.
	if ((e->modifiers() & Qt::ControlModifier) && k >= Qt::Key_A && k <= Qt::Key_Z) {
		const char base = (e->modifiers() & Qt::ShiftModifier) ? 'A' : 'a';
		return one(uint8(base + (k - Qt::Key_A)));
	}
	const QByteArray text = e->text().toUtf8();
	// The cast to uint8 matters: the lead byte of a multi-byte UTF-8 character is negative where
	// char is signed and would pass for a control character.
	if (text.isEmpty() || uint8(text[0]) < 0x20 || text[0] == 0x7f)
		return false; // a modifier alone, or nothing to type
	bytes->assign(text.constData(), size_t(text.size()));
	return true;
}

// Returns true when the key moved the focus or was handed to the focus view, whatever that view
// did with it. Keys are turned down while a hook of this window is running or the window is
// quitting.
bool DispatchKey(BWindow* window, const QKeyEvent* e)
{
	WindowData* d = BWindowPrivate::D(window);
	if (LooperHookDepth(window) > 0 || d->quitting)
		return false;
	std::string bytes;
	int32 key = 0;
	if (!TranslateKey(e, &bytes, &key))
		return false;
	HookScope scope(window);
	// Qt reports Shift+Tab as Backtab, so Shift is added here to make sure that navigation goes
	// backwards.
	const uint32 mods =
	    MapModifiers(e->modifiers()) | (e->key() == Qt::Key_Backtab ? uint32(B_SHIFT_KEY) : 0u);
	// Noted before KeyDown() runs, so that modifiers() called from there describes this key press.
	NoteModifiers(mods);
	// Tab with Ctrl or Alt, or in a window with no navigable view, falls through to the focus view
	// as an ordinary key.
	if (bytes[0] == char(B_TAB) && (mods & (B_CONTROL_KEY | B_COMMAND_KEY)) == 0 &&
	    Navigate(window, (mods & B_SHIFT_KEY) == 0))
		return true;
	BView* focus = d->focus.view;
	if (focus == nullptr)
		return false;
	BMessage message(B_KEY_DOWN);
	message.AddInt32("key", key);
	message.AddInt32("modifiers", int32(mods));
	message.AddString("bytes", bytes.c_str());
	// The message lives on this stack frame, so the looper may point to it only during KeyDown().
	// The previous pointer is put back afterwards, which keeps an outer message current.
	BMessage*& current = BLooperPrivate::D(window)->current;
	BMessage* outer = current;
	current = &message;
	focus->KeyDown(bytes.data(), int32(bytes.size()));
	current = outer;
	return true;
}

// Drops the window's pointer to a view that is leaving it, without invalidating that view as
// SetFocus() would.
void FocusDetached(BWindow* window, BView* view)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->focus.view == view)
		d->focus.view = nullptr;
}

} // namespace platform_internal

void BView::KeyDown(const char*, int32) {}

// Does nothing for a view outside a window. Giving up the focus works only for the view that holds
// it, so MakeFocus(false) cannot take it from another.
void BView::MakeFocus(bool focus)
{
	BWindow* window = Window();
	if (window == nullptr)
		return;
	if (focus)
		platform_internal::SetFocus(window, this);
	else if (IsFocus())
		platform_internal::SetFocus(window, nullptr);
}

bool BView::IsFocus() const
{
	BWindow* window = Window();
	return window != nullptr && BWindowPrivate::D(window)->focus.view == this;
}

BView* BWindow::CurrentFocus() const
{
	return fWindowData->focus.view;
}
