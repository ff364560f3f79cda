// LooperPrivate.h - what Looper.cpp provides to the other kits: the
// looper's data, the main thread's dispatcher, and hook calls.
#ifndef DORVANE_LOOPER_PRIVATE_H
#define DORVANE_LOOPER_PRIVATE_H

#include "HandlerPrivate.h"

#include <Looper.h>
#include <Message.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform_internal {
class HookScope;
}

struct BLooper::Data {
	std::recursive_mutex mutex;
	std::atomic<std::thread::id> owner{};
	int lockDepth = 0; // holds by `owner`
	int hookDepth = 0; // main thread only
	// The innermost open hook scope, whose outer ones follow it; main
	// thread only.
	platform_internal::HookScope* innermostHook = nullptr;
	std::deque<std::function<void()>> deferred;
	BMessage* current = nullptr; // CurrentMessage()
};

struct BLooperPrivate {
	using Data = BLooper::Data;
	static BLooper::Data* D(const BLooper* l) { return l->fLooperData; }
};

namespace platform_internal {

using LooperData = BLooperPrivate::Data;

bool IsGuiThread();
// The dispatcher runs while one user (the application, a view host) has
// started it and not stopped it again. Main thread.
void StartDispatcher();
void StopDispatcher();
// Runs `fn` later in the main thread. false when there is no application.
bool PostToMain(std::function<void()> fn);

// Runs `fn` with `looper` locked as a hook call: hooks of one looper never
// nest; work that arrives while one runs waits until it returns.
void DeliverToLooper(uint64 looperToken, std::function<void(BLooper*)> fn);

// Brackets a hook call made straight from a toolkit event, in the main
// thread: the looper is locked and its hook depth raised for the scope's
// life. A looper deleted inside the hook ends its open scopes itself
// (EndAll); LooperAlive() then says false and the scope touches it no more.
class HookScope {
public:
	explicit HookScope(BLooper* looper);
	~HookScope();
	HookScope(const HookScope&) = delete;
	HookScope& operator=(const HookScope&) = delete;

	bool LooperAlive() const { return fLooper != nullptr; }
	// From the looper's destructor, with the lock released: forgets the
	// looper in every scope still open on it.
	static void EndAll(BLooper* looper);

private:
	BLooper* fLooper;
	HookScope* fOuter; // the scope open on the looper before this one
};
int LooperHookDepth(const BLooper* looper);
// Releases every hold of `looper`'s lock that the calling thread has.
void UnlockFully(BLooper* looper);

} // namespace platform_internal

#endif // DORVANE_LOOPER_PRIVATE_H
