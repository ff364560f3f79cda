// HandlerPrivate.h - what Handler.cpp provides to the other kits: the
// handler's data and the tokens by which handlers are known.
#ifndef DORVANE_HANDLER_PRIVATE_H
#define DORVANE_HANDLER_PRIVATE_H

#include <Handler.h>
#include <Looper.h>

#include <string>

struct BHandler::Data {
	std::string name;
	BLooper* looper = nullptr;
	uint64 token = 0;
};

struct BHandlerPrivate {
	using Data = BHandler::Data;
	static BHandler::Data* D(const BHandler* h) { return h->fHandlerData; }
};

namespace platform_internal {

// Handlers are known by a token that outlives them: a queued message or
// update names its looper by token and finds nothing once it is gone.
uint64 RegisterHandler(BHandler* handler);
void UnregisterHandler(uint64 token);
BHandler* HandlerForToken(uint64 token); // main thread (or with care)
BLooper* LooperForToken(uint64 token);
uint64 TokenOf(const BHandler* handler);

} // namespace platform_internal

#endif // DORVANE_HANDLER_PRIVATE_H
