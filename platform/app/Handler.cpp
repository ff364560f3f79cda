/*
 * Gives every handler a number, its token, and a table that leads from the token back to the
 * object. Queued work and invokers hold tokens instead of pointers, so a handler deleted in the
 * meantime is simply not found. Construction enters the handler in the table and destruction
 * removes it.
 */
#include "Handler.h"

#include "HandlerPrivate.h"
#include "Looper.h"
#include "MessagePrivate.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace platform_internal {

namespace {
std::mutex gRegistryMutex;
// Use only with gRegistryMutex held; handlers may be made and looked up in different threads.
std::unordered_map<uint64, BHandler*>& Registry()
{
	static auto* registry = new std::unordered_map<uint64, BHandler*>;
	return *registry;
}
// Starts at 1 because 0 stands for no handler. Tokens count up and are not handed out again when a
// handler goes.
std::atomic<uint64> gNextToken{1};
} // namespace

uint64 RegisterHandler(BHandler* handler)
{
	const uint64 token = gNextToken.fetch_add(1);
	std::lock_guard<std::mutex> lock(gRegistryMutex);
	Registry()[token] = handler;
	return token;
}

void UnregisterHandler(uint64 token)
{
	std::lock_guard<std::mutex> lock(gRegistryMutex);
	Registry().erase(token);
}

// The mutex covers the lookup only; it does not keep the returned handler alive.
BHandler* HandlerForToken(uint64 token)
{
	std::lock_guard<std::mutex> lock(gRegistryMutex);
	auto it = Registry().find(token);
	return it == Registry().end() ? nullptr : it->second;
}

BLooper* LooperForToken(uint64 token)
{
	// Null for an unknown token and also for a handler that is not a looper.
	return dynamic_cast<BLooper*>(HandlerForToken(token));
}

uint64 TokenOf(const BHandler* handler)
{
	return handler == nullptr ? 0 : BHandlerPrivate::D(handler)->token;
}

} // namespace platform_internal

BHandler::BHandler(const char* name) : fHandlerData(new Data)
{
	fHandlerData->name = name ? name : "";
	fHandlerData->token = platform_internal::RegisterHandler(this);
}

BHandler::~BHandler()
{
	// Out of the table before the data goes, so no later lookup returns a handler without its
	// data.
	platform_internal::UnregisterHandler(fHandlerData->token);
	delete fHandlerData;
}

const char* BHandler::Name() const
{
	return fHandlerData->name.c_str();
}

void BHandler::SetName(const char* name)
{
	fHandlerData->name = name ? name : "";
}

BLooper* BHandler::Looper() const
{
	return fHandlerData->looper;
}

bool BHandler::LockLooper()
{
	// Remembered, because the lock taken must be released on this same looper if the handler has
	// moved.
	BLooper* looper = Looper();
	if (looper == nullptr)
		return false;
	if (!looper->Lock())
		return false;
	// The handler may have moved to another looper while we waited.
	if (Looper() != looper) {
		looper->Unlock();
		return false;
	}
	return true;
}

void BHandler::UnlockLooper()
{
	if (BLooper* looper = Looper())
		looper->Unlock();
}

// The end of every chain of MessageReceived() calls: a dropped message that
// gets here was taken by no one, and its drop is refused.
void BHandler::MessageReceived(BMessage* message)
{
	if (message != nullptr)
		platform_internal::MarkRefused(*message);
}
