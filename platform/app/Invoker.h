// Invoker.h - BInvoker, an object that sends a message to a target.
#ifndef DORVANE_INVOKER_H
#define DORVANE_INVOKER_H

#include "SupportDefs.h"

class BHandler;
class BLooper;
class BMessage;

class DV_API BInvoker {
public:
	// Takes ownership of `message` (may be null).
	explicit BInvoker(BMessage* message = nullptr);
	virtual ~BInvoker();
	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	// Replaces (and deletes) the message.
	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const;
	uint32 Command() const; // 0 without a message

	// The handler that Invoke() posts to; null means the default target
	// (for a control, its window; else the application).
	status_t SetTarget(BHandler* target);
	BHandler* Target() const;

	// Posts a copy of `message` (or of the own message) to the target.
	// B_BAD_VALUE when there is no message, B_ERROR without a target.
	virtual status_t Invoke(BMessage* message = nullptr);

protected:
	virtual BHandler* DefaultTarget() const;

private:
	BMessage* fMessage;
	uint64 fTarget; // the handler's token; 0 for the default target
};

#endif // DORVANE_INVOKER_H
