// Looper.h - BLooper, a handler with a message queue and a lock.
//
// Threads: every looper of this layer (the application and each window)
// has its messages dispatched in the application's main thread, which runs
// the toolkit's event loop. What stays true is what a program relies on:
// each looper's hooks run one at a time, with the looper locked (its lock
// is a recursive mutex that the dispatch holds around every hook), and any
// thread may Lock() a looper to call into its views safely. PostMessage()
// is safe from any thread and never waits: it queues the message for the
// main thread.
#ifndef DORVANE_LOOPER_H
#define DORVANE_LOOPER_H

#include "Handler.h"
#include "SupportDefs.h"

typedef int32 thread_id;

class DV_API BLooper : public BHandler {
public:
	explicit BLooper(const char* name = nullptr);
	~BLooper() override;

	// Queue a message for this looper (or one of its handlers). The looper
	// takes a copy; B_ERROR when there is no application to run the queue.
	status_t PostMessage(uint32 command);
	status_t PostMessage(const BMessage* message, BHandler* handler = nullptr);

	// Recursive: the thread holding the lock may lock again.
	bool Lock();
	void Unlock();
	bool IsLocked() const; // locked by the calling thread

	// Called with every message the queue delivers. The default handles
	// B_QUIT_REQUESTED (QuitRequested(), then Quit() when it says yes) and
	// passes any other message to the handler's MessageReceived().
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	// The message being handled: the one DispatchMessage() got, or the
	// B_KEY_DOWN message of a KeyDown() call; null between messages.
	BMessage* CurrentMessage() const;

	// Asked before the looper quits; the default says yes.
	virtual bool QuitRequested();
	// Quits: a window closes and deletes itself, the application leaves
	// Run().
	virtual void Quit();

private:
	friend struct BLooperPrivate;
	struct Data;
	Data* fLooperData;
};

#endif // DORVANE_LOOPER_H
