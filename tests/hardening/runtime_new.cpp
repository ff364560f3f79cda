// A program on the shared core that replaces operator new and delete with
// counting ones: the core's blocks come from them and go back to them, at
// the latest when the thread that used them ends (the core keeps the scan
// of the last string a thread destroyed for its next one). Prints
// "9.November.2024 9:05:07"; exits with 1 when the core took no block
// through them, or gave back another number than it took.
#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

namespace {
long news = 0;
long deletes = 0;

void* Take(std::size_t size) noexcept
{
	++news;
	return std::malloc(size == 0 ? 1 : size);
}

void GiveBack(void* block) noexcept
{
	if (block != nullptr)
		++deletes;
	std::free(block);
}
} // namespace

void* operator new(std::size_t size)
{
	if (void* block = Take(size))
		return block;
	throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
	return Take(size);
}
void operator delete(void* block) noexcept
{
	GiveBack(block);
}
void operator delete(void* block, std::size_t) noexcept
{
	GiveBack(block);
}

int main()
{
	const long newsBefore = news;
	const long deletesBefore = deletes;
	char text[64];
	std::thread([&text] {
		// Texts longer than a string's inline room, so that the core takes
		// blocks for them and for the scanned templates.
		CDateString date;
		CTimeString time;
		date.Format(CDate(9, 11, 2024), "%day%.%month%.%year%, a text longer than a string holds");
		time.Format(CTime(0, 9, 5, 7),
		            "%hour24%:%minute%:%second%, a text longer than a string holds");
		std::snprintf(text, sizeof text, "%.15s %.7s", date.String(), time.String());
	}).join();
	const long taken = news - newsBefore;
	const long given = deletes - deletesBefore;
	std::puts(text);
	if (taken == 0 || taken != given) {
		std::fprintf(stderr, "the core took %ld blocks through operator new and gave back %ld\n",
		             taken, given);
		return 1;
	}
	return 0;
}
