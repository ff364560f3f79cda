// Memory.h - the heap of the core library (not installed).
//
// The core allocates through the global operator new, in its nothrow form,
// and releases through operator delete, as any C++ code does: a program
// that replaces operator new (a pool, a counter, a debugging heap) gets the
// core's blocks too (the standard nothrow form calls a replaced plain
// one), and a leak checker that pairs new with delete sees the core's
// allocations as the program's own. The nothrow form runs the program's
// new_handler and never throws, so the core's noexcept promise holds; when
// it still finds no memory, the program ends with "out of memory", which
// is what a std::bad_alloc leaving a noexcept function would do, with the
// reason printed.
#ifndef DORVANE_MEMORY_H
#define DORVANE_MEMORY_H

#include "SupportDefs.h"

#include <new>
#include <type_traits>

namespace dorvane_detail {

// A block of size bytes (at least one), never null. (An internal entry point of the core, exported
// for its sibling libraries (libDorvaneZone), not for programs.)
DV_API void* Allocate(size_t size) noexcept;

// Gives back what Allocate gave; nothing for null.
inline void Release(void* block) noexcept
{
	::operator delete(block);
}

// count default-initialised objects of a trivially destructible type.
template <typename T>
T* AllocateArray(size_t count) noexcept
{
	static_assert(std::is_trivially_destructible_v<T>);
	T* array = static_cast<T*>(Allocate(sizeof(T) * count));
	for (size_t i = 0; i < count; ++i)
		new (array + i) T;
	return array;
}

// One value-initialised object.
template <typename T>
T* Make() noexcept
{
	return new (Allocate(sizeof(T))) T();
}

// Destroys and releases what Make made; nothing for null.
template <typename T>
void Destroy(T* object) noexcept
{
	if (object != nullptr) {
		object->~T();
		Release(object);
	}
}

} // namespace dorvane_detail

#endif // DORVANE_MEMORY_H
