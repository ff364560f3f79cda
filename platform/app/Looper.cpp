#include "Looper.h"

#include "AppDefs.h"
#include "LooperPrivate.h"
#include "Message.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QThread>

#include <utility>

namespace platform_internal {

namespace {

const QEvent::Type kCallEvent = QEvent::Type(QEvent::User + 417);

class CallEvent : public QEvent {
public:
	explicit CallEvent(std::function<void()> fn) : QEvent(kCallEvent), fFn(std::move(fn)) {}
	std::function<void()> fFn;
};

// Lives in the main thread and runs what other threads (and deferred
// work) queue for it.
class Dispatcher : public QObject {
public:
	bool event(QEvent* e) override
	{
		if (e->type() == kCallEvent) {
			static_cast<CallEvent*>(e)->fFn();
			return true;
		}
		return QObject::event(e);
	}
};

std::mutex gDispatcherMutex;
Dispatcher* gDispatcher = nullptr;
int gDispatcherUsers = 0;

} // namespace

void StartDispatcher()
{
	std::lock_guard<std::mutex> lock(gDispatcherMutex);
	// The dispatcher belongs to the thread that creates it, and Qt runs its events there, so the
	// first call has to come from the main thread.
	if (gDispatcherUsers++ == 0)
		gDispatcher = new Dispatcher;
}

void StopDispatcher()
{
	std::lock_guard<std::mutex> lock(gDispatcherMutex);
	if (gDispatcherUsers == 0 || --gDispatcherUsers > 0)
		return;
	delete gDispatcher; // drops what is still queued
	gDispatcher = nullptr;
}

bool IsGuiThread()
{
	QCoreApplication* app = QCoreApplication::instance();
	return app != nullptr && QThread::currentThread() == app->thread();
}

bool PostToMain(std::function<void()> fn)
{
	// Held until the event is posted, so StopDispatcher() cannot delete the dispatcher between the
	// check and the post.
	std::lock_guard<std::mutex> lock(gDispatcherMutex);
	if (gDispatcher == nullptr)
		return false;
	QCoreApplication::postEvent(gDispatcher, new CallEvent(std::move(fn)));
	return true;
}

namespace {
void FlushDeferred(uint64 token)
{
	BLooper* looper = LooperForToken(token);
	if (looper == nullptr)
		return;
	auto* d = BLooperPrivate::D(looper);
	if (d->hookDepth > 0 || d->deferred.empty())
		return;
	// The list is emptied before anything is posted. Each piece becomes an event of its own, in
	// the order it was deferred.
	auto work = std::move(d->deferred);
	d->deferred.clear();
	for (auto& fn : work)
		PostToMain(std::move(fn));
}
} // namespace

HookScope::HookScope(BLooper* looper) : fLooper(looper)
{
	fLooper->Lock();
	auto* d = BLooperPrivate::D(fLooper);
	d->hookDepth++;
	fOuter = std::exchange(d->innermostHook, this);
}

void HookScope::EndAll(BLooper* looper)
{
	auto* d = BLooperPrivate::D(looper);
	for (HookScope* scope = d->innermostHook; scope != nullptr; scope = scope->fOuter)
		scope->fLooper = nullptr;
	d->innermostHook = nullptr;
}

HookScope::~HookScope()
{
	// Why this is safe on every way out of the hook, the looper deleted in
	// it included: hook scopes live on the main thread's stack, and the
	// loopers they bracket are deleted in the main thread too (Quit() from
	// another thread hands the deletion to it), so nothing changes an open
	// scope but the hook it brackets.
	// - The looper was deleted inside the hook: its destructor released
	//   every hold of its lock this thread had (UnlockFully) and then, in
	//   EndAll, cleared fLooper. The lock died with the looper, so there is
	//   nothing left to unlock, and its data must not be touched.
	// - Otherwise the looper is alive (a window that quits inside a hook is
	//   deleted only once its hook depth is back to 0, see ReapWindow) and
	//   this scope still holds one hold of its lock: the depth, the chain of
	//   open scopes and the hold go back in the reverse order of the
	//   constructor. The deferred work is flushed later, from the event
	//   loop, by token: a looper gone by then is looked up and not found.
	if (fLooper == nullptr)
		return;
	auto* d = BLooperPrivate::D(fLooper);
	d->innermostHook = fOuter;
	d->hookDepth--;
	const bool flush = d->hookDepth == 0 && !d->deferred.empty();
	const uint64 token = TokenOf(fLooper);
	fLooper->Unlock();
	if (flush)
		PostToMain([token] { FlushDeferred(token); });
}

int LooperHookDepth(const BLooper* looper)
{
	return BLooperPrivate::D(looper)->hookDepth;
}

void DeliverToLooper(uint64 looperToken, std::function<void(BLooper*)> fn)
{
	BLooper* looper = LooperForToken(looperToken);
	if (looper == nullptr)
		return;
	auto* d = BLooperPrivate::D(looper);
	if (d->hookDepth > 0) {
		d->deferred.push_back([looperToken, fn] { DeliverToLooper(looperToken, fn); });
		return;
	}
	HookScope scope(looper);
	fn(looper);
}

void UnlockFully(BLooper* looper)
{
	auto* d = BLooperPrivate::D(looper);
	while (d->owner.load() == std::this_thread::get_id() && d->lockDepth > 0)
		looper->Unlock();
}

} // namespace platform_internal

BLooper::BLooper(const char* name) : BHandler(name), fLooperData(new Data)
{
	// A looper is its own looper, so it can be the target of a message or of LockLooper() like any
	// other handler.
	BHandlerPrivate::D(this)->looper = this;
}

BLooper::~BLooper()
{
	platform_internal::UnlockFully(this);
	platform_internal::HookScope::EndAll(this);
	delete fLooperData;
}

status_t BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return PostMessage(&message);
}

status_t BLooper::PostMessage(const BMessage* message, BHandler* handler)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	if (handler != nullptr && handler->Looper() != this)
		return B_BAD_VALUE;
	auto copy = std::make_shared<BMessage>(*message);
	const uint64 looperToken = platform_internal::TokenOf(this);
	const uint64 handlerToken = handler ? platform_internal::TokenOf(handler) : looperToken;
	const bool posted = platform_internal::PostToMain([looperToken, handlerToken, copy] {
		platform_internal::DeliverToLooper(looperToken, [handlerToken, copy](BLooper* looper) {
			BHandler* target = platform_internal::HandlerForToken(handlerToken);
			if (target == nullptr || target->Looper() != looper)
				return;
			BMessage*& current = BLooperPrivate::D(looper)->current;
			BMessage* outer = current;
			current = copy.get();
			// A quit inside waits for the hook's end: the looper is still here.
			looper->DispatchMessage(copy.get(), target);
			current = outer;
		});
	});
	return posted ? B_OK : B_ERROR;
}

bool BLooper::Lock()
{
	fLooperData->mutex.lock();
	fLooperData->owner.store(std::this_thread::get_id());
	fLooperData->lockDepth++;
	return true;
}

void BLooper::Unlock()
{
	if (fLooperData->owner.load() != std::this_thread::get_id() || fLooperData->lockDepth == 0)
		return; // not ours to release
	// The owner is cleared while the mutex is still held; done later, it could wipe out the owner
	// that the next thread has just stored. After two Lock() calls the first Unlock() leaves depth
	// 1 and the owner in place.
	if (--fLooperData->lockDepth == 0)
		fLooperData->owner.store(std::thread::id());
	fLooperData->mutex.unlock();
}

bool BLooper::IsLocked() const
{
	return fLooperData->owner.load() == std::this_thread::get_id() && fLooperData->lockDepth > 0;
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Only a quit request addressed to the looper itself is handled here; one sent to another
	// handler goes to its MessageReceived().
	if (message->what == B_QUIT_REQUESTED && handler == this) {
		if (QuitRequested())
			Quit();
		return;
	}
	(handler ? handler : this)->MessageReceived(message);
}

BMessage* BLooper::CurrentMessage() const
{
	return fLooperData->current;
}

bool BLooper::QuitRequested()
{
	return true;
}

void BLooper::Quit() {}
