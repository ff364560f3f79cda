/*
 * Owns a message and posts it to a handler that it remembers by token, so the target may be
 * deleted before the invoker.
 */
#include "Invoker.h"

#include "Application.h"
#include "HandlerPrivate.h"
#include "Looper.h"
#include "Message.h"

BInvoker::BInvoker(BMessage* message) : fMessage(message), fTarget(0) {}

BInvoker::~BInvoker()
{
	delete fMessage;
}

status_t BInvoker::SetMessage(BMessage* message)
{
	// Setting the same message again must not delete it.
	if (message != fMessage)
		delete fMessage;
	fMessage = message;
	return B_OK;
}

BMessage* BInvoker::Message() const
{
	return fMessage;
}

uint32 BInvoker::Command() const
{
	return fMessage ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(BHandler* target)
{
	fTarget = platform_internal::TokenOf(target);
	return B_OK;
}

BHandler* BInvoker::Target() const
{
	// A deleted target gives null, not the default target, so Invoke() then fails with B_ERROR.
	return fTarget != 0 ? platform_internal::HandlerForToken(fTarget) : DefaultTarget();
}

BHandler* BInvoker::DefaultTarget() const
{
	return be_app;
}

status_t BInvoker::Invoke(BMessage* message)
{
	BMessage* what = message ? message : fMessage;
	if (what == nullptr)
		return B_BAD_VALUE;
	BHandler* target = Target();
	if (target == nullptr || target->Looper() == nullptr)
		return B_ERROR;
	// PostMessage() queues its own copy, so the message can be invoked again.
	return target->Looper()->PostMessage(what, target);
}
