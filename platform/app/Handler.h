// Handler.h - BHandler, an object that receives messages.
#ifndef DORVANE_HANDLER_H
#define DORVANE_HANDLER_H

#include "SupportDefs.h"

class BLooper;
class BMessage;

class DV_API BHandler {
public:
	explicit BHandler(const char* name = nullptr);
	virtual ~BHandler();
	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	const char* Name() const; // never null; "" when unnamed
	void SetName(const char* name);

	// The looper this handler belongs to (a view's window), or null.
	BLooper* Looper() const;

	// Locks this handler's looper; false when there is none.
	bool LockLooper();
	void UnlockLooper();

	// Called with every message that reaches the handler. The default drops
	// it; the message stays owned by the caller. A dropped message that
	// reaches the default was taken by no one: its drop is reported to the
	// program it came from as refused.
	virtual void MessageReceived(BMessage* message);

private:
	friend class BLooper;
	friend struct BHandlerPrivate;
	struct Data;
	Data* fHandlerData;
};

#endif // DORVANE_HANDLER_H
