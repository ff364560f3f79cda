// Memory.h - the heap of the core library (not installed).
//
// The core allocates with malloc and releases with free, never through
// operator new, so that its library needs no C++ runtime loaded: a program
// of dates and times alone starts with the C library only. Running out of
// memory ends the program with a message, as the std::bad_alloc of
// operator new would once it left a function that cannot throw.
#ifndef DORVANE_MEMORY_H
#define DORVANE_MEMORY_H

#include "SupportDefs.h"

#include <cstdlib>
#include <new>
#include <type_traits>

namespace dorvane_detail {

// A block of size bytes (at least one), never null.
void* Allocate(size_t size) noexcept;

inline void Release(void* block) noexcept
{
	std::free(block);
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
