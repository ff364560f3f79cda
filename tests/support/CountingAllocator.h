// CountingAllocator.h - the program's operator new and delete, replaced by
// ones that count every allocation of the process in `allocations`, and
// malloc counted as well where the program's own objects call it (the
// library's code among them, linked in statically: it allocates with
// malloc). A program that includes this links with -Wl,--wrap=malloc.
//
//   const long before = allocations.load();
//   ...
//   const long made = allocations.load() - before;
//
// The replacements are definitions: include this in one source file of a
// program only. Header only, for the tests and the benchmarks.
#ifndef DORVANE_COUNTING_ALLOCATOR_H
#define DORVANE_COUNTING_ALLOCATOR_H

#include <atomic>
#include <cstdlib>
#include <new>

extern "C" void* __real_malloc(std::size_t size);

namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size)
{
	allocations.fetch_add(1, std::memory_order_relaxed);
	if (void* p = __real_malloc(size == 0 ? 1 : size))
		return p;
	throw std::bad_alloc();
}
} // namespace

extern "C" void* __wrap_malloc(std::size_t size)
{
	allocations.fetch_add(1, std::memory_order_relaxed);
	return __real_malloc(size);
}

void* operator new(std::size_t size)
{
	return Allocate(size);
}
void* operator new[](std::size_t size)
{
	return Allocate(size);
}
void operator delete(void* p) noexcept
{
	std::free(p);
}
void operator delete[](void* p) noexcept
{
	std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
	std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
	std::free(p);
}

#endif
