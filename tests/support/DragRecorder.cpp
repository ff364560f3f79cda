#include "DragRecorder.h"

#include <mutex>

namespace dvtest {

namespace {

std::mutex gMutex;
RecordedDrag gLast;

void Record(const platform_internal::DragRecord& drag)
{
	std::lock_guard<std::mutex> lock(gMutex);
	gLast.drag = drag;
	gLast.count++;
}

// Watching from the start of the process, before any test drags.
const bool gWatching = [] {
	platform_internal::WatchDrags(&Record);
	return true;
}();

} // namespace

RecordedDrag LastDrag()
{
	std::lock_guard<std::mutex> lock(gMutex);
	return gLast;
}

} // namespace dvtest
