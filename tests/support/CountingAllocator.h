// CountingAllocator.h - the program's operator new and delete, replaced by
// ones that count every allocation of the process in `allocations` (the
// library's own, made through the nothrow operator new, among them), and
// malloc counted as well where the program's own objects call it. A
// program that includes this links with -Wl,--wrap=malloc.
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
// The nothrow forms as well: a sanitizer's runtime has its own, which would
// not reach the ones above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
	allocations.fetch_add(1, std::memory_order_relaxed);
	return __real_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
	return operator new(size, tag);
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
